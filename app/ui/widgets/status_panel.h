#pragma once
// A status line: a sunken panel that shows its text as plain text, on one line
// while it fits and wrapped onto as many lines as the panel's height holds when
// it does not (a break between words where there is one), the last line cut
// with "…" only when even those are too few.

#include <QLabel>
#include <QStringList>

namespace kavelto {

class StatusPanel : public QLabel {
  Q_OBJECT

 public:
  explicit StatusPanel(QWidget* parent = nullptr);

  // The lines the panel draws for its text, in order.
  QStringList ShownLines() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect TextRoom() const;
};

}  // namespace kavelto
