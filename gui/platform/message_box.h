#pragma once
// Message boxes of the program. Windows report through a MessageSink so
// tests can record the messages instead of blocking on a modal box.
#include <QString>
#include <QStringList>

namespace platform {

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // A refused input or a failure: exclamation icon, OK, the program title.
  virtual void exclamation(const QString& text) = 0;
  // An information message: OK, no icon, the program title.
  virtual void plain(const QString& text) = 0;
};

// Modal message boxes on the screen.
class DialogMessages : public MessageSink {
 public:
  void exclamation(const QString& text) override;
  void plain(const QString& text) override;
};

// Keeps the messages in order of arrival; for tests and tools.
class RecordedMessages : public MessageSink {
 public:
  void exclamation(const QString& text) override {
    exclamations.append(text);
    all.append(text);
  }
  void plain(const QString& text) override {
    plains.append(text);
    all.append(text);
  }
  void clear() {
    exclamations.clear();
    plains.clear();
    all.clear();
  }
  QStringList exclamations;
  QStringList plains;
  QStringList all;
};

}  // namespace platform
