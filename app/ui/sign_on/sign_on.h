#pragma once
// SignOn, the auto-start countdown window: counts down once a second and closes
// when the count runs out or the user presses Cancel. It has no close box; a
// close request or Escape counts as Cancel, so nothing starts unasked.

#include <QDialog>
#include <string_view>

#include "app/launch/countdown.h"
#include "app/launch/tick_source.h"

class QLabel;
class QPushButton;

namespace kavelto {

class SignOn : public QDialog {
  Q_OBJECT

 public:
  // ticks: where the seconds come from; the window's own Timer1 when null.
  SignOn(int lengthSeconds, std::string_view languageCode, TickSource* ticks = nullptr,
         QWidget* parent = nullptr);

  // The countdown result: true when the user cancelled.
  bool Cancelled() const { return countdown_.Cancelled(); }

  QLabel* Label1;
  QLabel* Label2;
  QPushButton* Command1;
  QLabel* Picture1;

 public slots:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OnTick();
  void Finish(DialogCode code);

  Countdown countdown_;
  TickSource* ticks_;
  bool started_ = false;
};

}  // namespace kavelto
