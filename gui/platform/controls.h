#pragma once
// Makers of the standard controls, placed in twips and named as the
// windows name them (Command1, Text13, Option7, ...), so tests find them
// with findChild<T>("Command1").
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

#include "platform/units.h"

namespace platform {

// Left, top, width and height in twips from the parent's top left.
struct Twips {
  int left, top, width, height;
};
// A place given in pixels, for the windows laid out in pixels.
constexpr Twips fromPixels(int left, int top, int width, int height) {
  return {left * kTwipsPerPixel, top * kTwipsPerPixel, width * kTwipsPerPixel,
          height * kTwipsPerPixel};
}

// A push button. With the keyboard focus, Return and keypad Enter press it
// once, as Space does.
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text, Twips place,
                        const QFont& font, const QColor& face = kLightYellow);

// A push button whose caption wraps at blanks onto further lines where it
// is too wide for one (a hyphenated word stays whole).
class WrappingButton : public QPushButton {
 public:
  using QPushButton::QPushButton;
  // The area the caption is drawn in, and the caption as it is drawn.
  QRect captionArea() const;
  QString drawnCaption() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
QPushButton* makeWrappingButton(QWidget* parent, const QString& name, const QString& text,
                                Twips place, const QFont& font, const QColor& face = kLightYellow);
// An input box with centred text (or left-aligned when `centred` is false).
QLineEdit* makeTextBox(QWidget* parent, const QString& name, Twips place, const QFont& font,
                       bool centred = true, const QColor& background = QColor(255, 255, 255));
// A label; `name` may be empty for fixed texts nobody refers to.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, Twips place,
                  const QFont& font, const QColor& color = QColor(0, 0, 0),
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
// Option buttons and check boxes grow to their caption where the place is
// too small for it.
QRadioButton* makeOption(QWidget* parent, const QString& name, const QString& text, Twips place,
                         const QFont& font);
QCheckBox* makeCheck(QWidget* parent, const QString& name, const QString& text, Twips place,
                     const QFont& font);
QComboBox* makeCombo(QWidget* parent, const QString& name, Twips place, const QFont& font);
// A frame with a caption whose option buttons exclude each other.
QGroupBox* makeFrame(QWidget* parent, const QString& name, const QString& caption, Twips place,
                     const QFont& font);
// A coloured, bordered panel.
QFrame* makePanel(QWidget* parent, const QString& name, Twips place, const QColor& color);
// A straight line drawn as a thin frame (horizontal or vertical).
QFrame* makeRule(QWidget* parent, Twips place, const QColor& color);

// The name assistive tools read for a control. An editable list takes the
// focus in its text field, which is given the same name.
void setSpokenName(QWidget* control, const QString& name);
// `caption` is the label of `control`: tools read its text, without a
// closing "=" or ":", as the control's name, and relate the two.
void labelFor(QLabel* caption, QWidget* control);

// Replaces the items of a list and shows `shown`.
void fillCombo(QComboBox& combo, const QStringList& items, const QString& shown);

// Sets a widget's background colour (button face, box background).
void setBackground(QWidget* widget, const QColor& color);

}  // namespace platform
