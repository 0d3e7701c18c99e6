/*
 * Builds the windows' controls: each maker creates a Qt widget under its parent, sets its name and
 * font, and places it by a Twips rectangle converted with twipsRect. Most makers share their setup
 * through named and place. Push buttons go through facedButton, which also colours the face with
 * setBackground and attaches an EnterPresses filter that the button owns. labelFor makes a caption
 * the buddy of its control and derives the control's accessible name from the caption's text.
 * WrappingButton paints its own caption so that the caption can wrap inside the button.
 */
#include "platform/controls.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace platform {

namespace {
void place(QWidget* w, const Twips& t) {
  w->setGeometry(twipsRect(t.left, t.top, t.width, t.height));
}

// A control with its name, font and place, as every maker gives them.
template <typename Control>
Control* named(Control* c, const QString& name, const QFont& font, const Twips& t) {
  // An empty name leaves the object name unset, so callers may pass an empty string for controls
  // that are never looked up by name.
  if (!name.isEmpty()) c->setObjectName(name);
  c->setFont(font);
  place(c, t);
  return c;
}
// A caption cut at the control's edge is unreadable: the control grows to
// its width and to the height of one line.
template <typename Control>
Control* fitCaption(Control* c) {
  // std::max only ever grows the control. For example, a check box placed 60 pixels wide whose
  // caption needs 90 pixels becomes 90 wide, while a 120-pixel placement is kept.
  c->resize(std::max(c->width(), c->sizeHint().width()),
            std::max(c->height(), c->fontMetrics().height()));
  return c;
}

// A caption as it is read aloud: blanks run together, no closing "=" or ":".
QString spokenCaption(const QString& caption) {
  QString s = caption.simplified();
  // Trailing marks are stripped repeatedly, with trimming between them. So "Dose :" becomes "Dose"
  // and "Energy =:" loses both marks. 0xFF1D and 0xFF1A are the full-width equals sign and colon.
  while (!s.isEmpty() && (s.endsWith(QLatin1Char('=')) || s.endsWith(QLatin1Char(':')) ||
                          s.endsWith(QChar(0xFF1D)) || s.endsWith(QChar(0xFF1A))))
    s = s.chopped(1).trimmed();
  return s;
}

}  // namespace

void setSpokenName(QWidget* control, const QString& name) {
  control->setAccessibleName(name);
  // An editable combo box has an inner line edit, which gets the same name so that either widget
  // carries it.
  if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
    combo->lineEdit()->setAccessibleName(name);
}

void labelFor(QLabel* caption, QWidget* control) {
  // With the buddy set, the caption's mnemonic moves the focus to the control.
  caption->setBuddy(control);
  setSpokenName(control, spokenCaption(caption->text()));
}

void fillCombo(QComboBox& combo, const QStringList& items, const QString& shown) {
  combo.clear();
  combo.addItems(items);
  // The items go in before setCurrentText, so that shown can select a matching item. On an
  // editable combo with no match, shown becomes the edit text.
  combo.setCurrentText(shown);
}

void setBackground(QWidget* widget, const QColor& color) {
  QPalette pal = widget->palette();
  // Button, Base and Window are all set so that the colour shows whichever role the style paints
  // with. Auto-fill makes the Window colour fill the widget.
  pal.setColor(QPalette::Button, color);
  pal.setColor(QPalette::Base, color);
  pal.setColor(QPalette::Window, color);
  widget->setPalette(pal);
  widget->setAutoFillBackground(true);
}

namespace {

// Return and keypad Enter press the button that has the focus, as Space and
// a click do; Qt leaves Enter to a dialog's default buttons, and a plain
// window has none. A held key presses once, as a held Space does.
class EnterPresses : public QObject {
 public:
  // The filter is parented to the button, so it is deleted with the button.
  explicit EnterPresses(QPushButton* button) : QObject(button), button_(button) {
    button->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // In a dialog Qt presses these itself.
    if (button_->autoDefault() || button_->isDefault()) return false;
    // The function returns true even for an auto-repeat or a disabled button. The key is consumed
    // either way, so a held Enter clicks only once and the key never reaches the parent.
    if (!key->isAutoRepeat() && button_->isEnabled()) button_->click();
    return true;
  }

 private:
  QPushButton* button_;
};

template <typename Button>
QPushButton* facedButton(QWidget* parent, const QString& name, const QString& text, Twips t,
                         const QFont& font, const QColor& face) {
  auto* b = new Button(text, parent);
  // No pointer to the filter is kept, because the button owns it as its child.
  new EnterPresses(b);
  b->setObjectName(name);
  b->setFont(font);
  setBackground(b, face);
  place(b, t);
  return b;
}
}  // namespace

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text, Twips t,
                        const QFont& font, const QColor& face) {
  return facedButton<QPushButton>(parent, name, text, t, font, face);
}

// The 4-pixel inset at each side keeps the wrapped text off the button's border.
QRect WrappingButton::captionArea() const { return rect().adjusted(4, 0, -4, 0); }

QString WrappingButton::drawnCaption() const {
  constexpr QChar kNonBreakingHyphen(0x2011);
  QString caption = text();
  // Non-breaking hyphens stop word wrap from splitting a hyphenated word at its hyphen. Only the
  // drawn copy changes; text() keeps the plain hyphens.
  caption.replace(QLatin1Char('-'), kNonBreakingHyphen);
  return caption;
}

void WrappingButton::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // The text is cleared so that the style draws only the button face and the caption is not
  // painted twice.
  option.text.clear();
  p.drawControl(QStyle::CE_PushButton, option);
  p.setPen(palette().color(QPalette::ButtonText));
  p.drawText(captionArea(), Qt::AlignCenter | Qt::TextWordWrap, drawnCaption());
}

QPushButton* makeWrappingButton(QWidget* parent, const QString& name, const QString& text, Twips t,
                                const QFont& font, const QColor& face) {
  return facedButton<WrappingButton>(parent, name, text, t, font, face);
}

QLineEdit* makeTextBox(QWidget* parent, const QString& name, Twips t, const QFont& font,
                       bool centred, const QColor& background) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setFont(font);
  if (centred) e->setAlignment(Qt::AlignCenter);
  QPalette pal = e->palette();
  pal.setColor(QPalette::Base, background);
  // The text colour is forced to black so that it stays readable on the given background, whatever
  // the inherited palette is.
  pal.setColor(QPalette::Text, Qt::black);
  e->setPalette(pal);
  place(e, t);
  return e;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, Twips t,
                  const QFont& font, const QColor& color, Qt::Alignment alignment) {
  auto* l = new QLabel(text, parent);
  if (!name.isEmpty()) l->setObjectName(name);
  l->setFont(font);
  l->setAlignment(alignment);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, color);
  l->setPalette(pal);
  place(l, t);
  return l;
}

QRadioButton* makeOption(QWidget* parent, const QString& name, const QString& text, Twips t,
                         const QFont& font) {
  return fitCaption(named(new QRadioButton(text, parent), name, font, t));
}

QCheckBox* makeCheck(QWidget* parent, const QString& name, const QString& text, Twips t,
                     const QFont& font) {
  return fitCaption(named(new QCheckBox(text, parent), name, font, t));
}

QComboBox* makeCombo(QWidget* parent, const QString& name, Twips t, const QFont& font) {
  auto* c = named(new QComboBox(parent), name, font, t);
  c->setEditable(true);                     // the user may also type into the lists
  c->setInsertPolicy(QComboBox::NoInsert);  // but what is typed never joins them
  return c;
}

QGroupBox* makeFrame(QWidget* parent, const QString& name, const QString& caption, Twips t,
                     const QFont& font) {
  return named(new QGroupBox(caption, parent), name, font, t);
}

QFrame* makePanel(QWidget* parent, const QString& name, Twips t, const QColor& color) {
  auto* f = new QFrame(parent);
  if (!name.isEmpty()) f->setObjectName(name);
  // The panel gets a one-pixel box border around its coloured background.
  f->setFrameShape(QFrame::Box);
  f->setLineWidth(1);
  setBackground(f, color);
  place(f, t);
  return f;
}

QFrame* makeRule(QWidget* parent, Twips t, const QColor& color) {
  auto* f = new QFrame(parent);
  setBackground(f, color);
  // With no frame, the rule is only its background colour filling its rectangle, so it can serve
  // as a thin coloured line.
  f->setFrameShape(QFrame::NoFrame);
  place(f, t);
  return f;
}

}  // namespace platform
