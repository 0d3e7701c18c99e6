#pragma once
// Form7: the start window. Chooses the edition or leaves the program.
#include <QPushButton>

#include "platform/form_base.h"
#include "platform/picture_box.h"

namespace gui {

class App;

class Form7 : public platform::FormBase {
  Q_OBJECT
 public:
  static constexpr int kNumber = 7;
  explicit Form7(App& app);

  // 1 Japanese, 2 English: records the edition and shows its main window.
  void ChooseEdition(int edition);
  // Deletes the work files and ends the program.
  void RemoveWorkFiles();
  void onUnload() override { RemoveWorkFiles(); }

  QPushButton* Command1 = nullptr;  // English edition
  QPushButton* Command2 = nullptr;  // Japanese edition
  QPushButton* Command3 = nullptr;  // Exit
  platform::PictureBox* Picture1 = nullptr;
  platform::PictureBox* Picture2 = nullptr;

 private:
  App& app_;
};

// The work files, in the order they are removed at the end.
inline constexpr const char* kWorkFiles[] = {"B2F.txt", "B2F.dat", "F2B.dat", "HVL_S2.dat",
                                             "B_SPCTL.dat"};

}  // namespace gui
