#pragma once
// The start window (Form7): chooses the edition or leaves the program.

#include <QPushButton>

#include "model/edition.h"
#include "platform/form_base.h"
#include "platform/picture_box.h"

namespace gui {

class App;

class StartWindow : public platform::FormBase {
  Q_OBJECT
 public:
  StartWindow(App& app, int windowNumber);

  // Records the edition and shows its main input window.
  void ChooseEdition(Edition edition);
  // Deletes the work files and ends the program.
  void RemoveWorkFiles();
  void onUnload() override { RemoveWorkFiles(); }

 private:
  App& app_;
  QPushButton* englishButton_ = nullptr;        // Command1
  QPushButton* japaneseButton_ = nullptr;       // Command2
  QPushButton* exitButton_ = nullptr;           // Command3
  platform::PictureBox* exampleMap_ = nullptr;  // Picture1
  platform::PictureBox* puppy_ = nullptr;       // Picture2
};

}  // namespace gui
