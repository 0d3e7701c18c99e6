/*
 * Builds the program's form registry. The constructor gives the forms table one factory per form
 * class, keyed by that class's kNumber. Each factory constructs its form with a reference to this
 * App, so the App must outlive every form it creates. byEdition picks the Japanese text when
 * module.Edition is 1 and the English text for any other edition.
 */
#include "app.h"

#include "form1.h"
#include "form10.h"
#include "form11.h"
#include "form12.h"
#include "form13.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "form5.h"
#include "form6.h"
#include "form7.h"
#include "form8.h"
#include "form9.h"

namespace gui {

namespace {
template <class F>
void define(App& app) {
  app.forms.define(F::kNumber, [&app] { return new F(app); });
}
}  // namespace

App::App(platform::MessageSink& messagesIn, platform::ProgramStarter& starterIn,
         std::function<void()> endProgramIn)
    : messages(messagesIn), starter(starterIn), endProgram(std::move(endProgramIn)) {
  define<Form1>(*this);
  define<Form2>(*this);
  define<Form3>(*this);
  define<Form4>(*this);
  define<Form5>(*this);
  define<Form6>(*this);
  define<Form7>(*this);
  define<Form8>(*this);
  define<Form9>(*this);
  define<Form10>(*this);
  define<Form11>(*this);
  define<Form12>(*this);
  define<Form13>(*this);
}

App::~App() = default;

QString App::byEdition(const QString& japanese, const QString& english) const {
  return module.Edition == 1 ? japanese : english;
}

}  // namespace gui
