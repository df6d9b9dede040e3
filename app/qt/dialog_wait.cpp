#include "app/qt/dialog_wait.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

using quorbel::IsEnglish;

namespace {
// Long enough to see the full bar, short enough not to stand in the way of what follows.
constexpr int kFullBarShownMs = 300;
} // namespace

CDialogWait::CDialogWait(quorbel::Language language, std::function<void()> cancel, QWidget *parent)
    : QDialog(parent), cancel_(std::move(cancel)) {
  const bool english = IsEnglish(language);
  setObjectName(QStringLiteral("CDialogWait"));
  setWindowTitle(english ? QStringLiteral("Wait please") : QStringLiteral("Attendre, svp"));
  setModal(false);

  label_ = new QLabel(waitText_, this);
  label_->setTextFormat(Qt::PlainText);
  bar_ = new QProgressBar(this);
  bar_->setRange(0, waitRange_);
  bar_->setValue(0);
  cancelButton_ = new QPushButton(english ? QStringLiteral("Cancel") : QStringLiteral("Annule"), this);
  connect(cancelButton_, &QPushButton::clicked, this, &CDialogWait::reject);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(label_);
  layout->addWidget(bar_);
  layout->addWidget(cancelButton_, 0, Qt::AlignHCenter);
  setMinimumWidth(320);

  closing_ = new QTimer(this);
  closing_->setSingleShot(true);
  closing_->setInterval(kFullBarShownMs);
  connect(closing_, &QTimer::timeout, this, &QWidget::hide);
}

void CDialogWait::StartWaitProgress(const QString &text, int range, bool automatic) {
  waitText_ = text;
  waitRange_ = range;
  waitAutomatic_ = automatic;
  closing_->stop();
  cancelButton_->setEnabled(true);
  bar_->setRange(0, range);
  bar_->setValue(0);
  label_->setText(text);
}

void CDialogWait::StepWaitProgress(int position) {
  // Steps counted against an expected range may outnumber it: the bar is full only once the
  // work ends and the window goes.
  if (position == -1)
    bar_->setValue(std::min(bar_->value() + 1, std::max(bar_->minimum(), bar_->maximum() - 1)));
  else if (!waitAutomatic_)
    bar_->setValue(std::clamp(position, 0, bar_->maximum()));
}

void CDialogWait::StopWaitDialog() {
  // A range counted against the most the work may need is often left short: the end of the
  // work is what fills it.
  bar_->setValue(bar_->maximum());
  if (!isVisible())
    return;
  cancelButton_->setEnabled(false);
  repaint();
  closing_->start();
}

void CDialogWait::reject() {
  // Once the work has ended there is nothing left to stop.
  if (cancel_ && !closing_->isActive())
    cancel_();
  closing_->stop();
  QDialog::reject();
}
