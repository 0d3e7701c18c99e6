#include "app/app.h"

#include "windows/results_window_japanese.h"
#include "windows/dose_chart_window.h"
#include "windows/phantom_window.h"
#include "windows/simulation_start_japanese.h"
#include "windows/simulation_start_english.h"
#include "windows/main_input_window_japanese.h"
#include "windows/kerma_map_window.h"
#include "windows/geometry_window.h"
#include "windows/eye_lens_window.h"
#include "windows/spectrum_window.h"
#include "windows/start_window.h"
#include "windows/main_input_window_english.h"
#include "windows/results_window_english.h"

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
  return state.Edition == 1 ? japanese : english;
}

}  // namespace gui
