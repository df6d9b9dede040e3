/*
 * Two ways to serve the same dialog requests. WidgetDialogService opens the real Qt dialogs and
 * returns what the user chose. ScriptedDialogService answers from queues filled beforehand by
 * AnswerDialog, AnswerMessageBox, AnswerFileName and AnswerColour, each taken first in, first out.
 * Each scripted request goes through Note, which appends it to the list of what was asked and,
 * when echo is on, prints the request and its answer to standard error. With its queue empty, a
 * scripted request gets a refusal: the dialog rejected, the file name or colour cancelled.
 */
#include "app/qt/dialog_service.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>

#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <cstdio>

int WidgetDialogService::Exec(QDialog &dialog) { return dialog.exec(); }

QMessageBox::StandardButton WidgetDialogService::MessageBox(QWidget *parent,
                                                            const MessageBoxRequest &request) {
  QMessageBox box(request.icon, request.title, request.text, request.buttons, parent);
  // Plain text keeps the request's text from being read as rich text.
  box.setTextFormat(Qt::PlainText);
  if (request.defaultButton != QMessageBox::NoButton)
    box.setDefaultButton(request.defaultButton);
  // With standard buttons, exec returns the value of the button pressed, so the cast gives it back
  // as that button.
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString WidgetDialogService::OpenFileName(QWidget *parent, const FileDialogRequest &request) {
  return QFileDialog::getOpenFileName(parent, request.caption, request.directory, request.filter);
}

QString WidgetDialogService::SaveFileName(QWidget *parent, const FileDialogRequest &request) {
  return QFileDialog::getSaveFileName(parent, request.caption, request.directory, request.filter);
}

QString WidgetDialogService::ChooseDirectory(QWidget *parent, const QString &caption,
                                             const QString &directory) {
  return QFileDialog::getExistingDirectory(parent, caption, directory);
}

QColor WidgetDialogService::ChooseColour(QWidget *parent, const QColor &start) {
  // QColorDialog keeps its custom colours for the life of the program.
  return QColorDialog::getColor(start, parent, QString(), QColorDialog::DontUseNativeDialog);
}

bool WidgetDialogService::OpenExternal(const QUrl &url) { return QDesktopServices::openUrl(url); }

namespace {

// The button a scripted answer pressed, as Qt names it, for the echo of a headless run.
QString ButtonName(QMessageBox::StandardButton button) {
  switch (button) {
  case QMessageBox::Ok:
    return QStringLiteral("OK");
  case QMessageBox::Cancel:
    return QStringLiteral("Cancel");
  case QMessageBox::Yes:
    return QStringLiteral("Yes");
  case QMessageBox::No:
    return QStringLiteral("No");
  default:
    // A button without a name here is echoed as its number.
    return QString::number(button);
  }
}

} // namespace

void ScriptedDialogService::AnswerDialog(const QString &objectName, DialogAnswer answer) {
  dialogAnswers_[objectName].push_back(std::move(answer));
}

void ScriptedDialogService::AnswerMessageBox(QMessageBox::StandardButton button) {
  buttonAnswers_.push_back(button);
}

void ScriptedDialogService::AnswerFileName(const QString &path) { fileAnswers_.push_back(path); }

void ScriptedDialogService::Note(const QString &request, const QString &answer) {
  asked_.append(request);
  if (echo_)
    std::fprintf(stderr, "Quorbel: %s -> %s\n", qUtf8Printable(request), qUtf8Printable(answer));
}

int ScriptedDialogService::Exec(QDialog &dialog) {
  const QString request = QStringLiteral("dialog ") + dialog.objectName();
  auto queue = dialogAnswers_.find(dialog.objectName());
  // The result starts as Rejected, so an answer that neither accepts nor rejects the dialog leaves
  // it rejected.
  dialog.setResult(QDialog::Rejected);
  if (queue == dialogAnswers_.end() || queue->second.empty()) {
    dialog.reject();
    Note(request, QStringLiteral("rejected"));
    return dialog.result();
  }
  // Answers are kept per object name and each Exec takes one, so a dialog shown twice needs two
  // answers queued in that order.
  const DialogAnswer answer = std::move(queue->second.front());
  queue->second.pop_front();
  answer(dialog);
  Note(request, QString::number(dialog.result()));
  return dialog.result();
}

QMessageBox::StandardButton ScriptedDialogService::MessageBox(QWidget *, const MessageBoxRequest &request) {
  QMessageBox::StandardButton answer;
  if (!buttonAnswers_.empty()) {
    answer = buttonAnswers_.front();
    buttonAnswers_.pop_front();
  } else if (request.buttons.testFlag(QMessageBox::Cancel)) {
    answer = QMessageBox::Cancel;
  } else if (request.buttons.testFlag(QMessageBox::No)) {
    answer = QMessageBox::No;
  } else if (request.defaultButton != QMessageBox::NoButton) {
    answer = request.defaultButton;
  } else {
    answer = QMessageBox::Ok;
  }
  Note(QStringLiteral("message ") + request.title + QStringLiteral(": ") + request.text, ButtonName(answer));
  return answer;
}

QString ScriptedDialogService::NextFileName(const QString &request) {
  QString path;
  if (!fileAnswers_.empty()) {
    path = fileAnswers_.front();
    fileAnswers_.pop_front();
  }
  // An empty path, whether queued or given by an empty queue, is echoed and returned as a cancel.
  Note(request, path.isEmpty() ? QStringLiteral("cancelled") : path);
  return path;
}

QString ScriptedDialogService::OpenFileName(QWidget *, const FileDialogRequest &request) {
  return NextFileName(QStringLiteral("open ") + request.caption);
}

QString ScriptedDialogService::SaveFileName(QWidget *, const FileDialogRequest &request) {
  return NextFileName(QStringLiteral("save ") + request.caption);
}

QString ScriptedDialogService::ChooseDirectory(QWidget *, const QString &caption, const QString &) {
  return NextFileName(QStringLiteral("folder ") + caption);
}

void ScriptedDialogService::AnswerColour(const QColor &colour) { colourAnswers_.push_back(colour); }

QColor ScriptedDialogService::ChooseColour(QWidget *, const QColor &start) {
  // A default QColor is invalid, which is how QColorDialog::getColor reports a cancel, so an empty
  // queue reads as cancelled.
  QColor colour;
  if (!colourAnswers_.empty()) {
    colour = colourAnswers_.front();
    colourAnswers_.pop_front();
  }
  Note(QStringLiteral("colour ") + start.name(),
       colour.isValid() ? colour.name() : QStringLiteral("cancelled"));
  return colour;
}

bool WidgetDialogService::Print(QWidget *parent, QPrinter &printer) {
  QPrintDialog dialog(&printer, parent);
  // The user may pick only page 1 to print.
  dialog.setMinMax(1, 1);
  return dialog.exec() == QDialog::Accepted;
}

void WidgetDialogService::PrintPreview(QWidget *parent, QPrinter &printer,
                                       const std::function<void(QPrinter &)> &paint) {
  QPrintPreviewDialog dialog(&printer, parent);
  // Taking paint by reference holds because exec runs the preview to its end before this function
  // returns.
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                   [&paint](QPrinter *pages) { paint(*pages); });
  dialog.exec();
}

bool WidgetDialogService::PageSetup(QWidget *parent, QPrinter &printer) {
  QPageSetupDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

bool ScriptedDialogService::Print(QWidget *, QPrinter &printer) {
  // The echo names the output file when printing goes to one, and the print is always reported as
  // accepted.
  Note(QStringLiteral("print"),
       printer.outputFileName().isEmpty() ? QStringLiteral("printer") : printer.outputFileName());
  return true;
}

void ScriptedDialogService::PrintPreview(QWidget *, QPrinter &printer,
                                         const std::function<void(QPrinter &)> &paint) {
  Note(QStringLiteral("preview"), QStringLiteral("shown"));
  // No window is shown: the paint callback runs once, straight onto the given printer.
  paint(printer);
}

bool ScriptedDialogService::PageSetup(QWidget *, QPrinter &) {
  Note(QStringLiteral("page setup"), QStringLiteral("accepted"));
  return true;
}

bool ScriptedDialogService::OpenExternal(const QUrl &url) {
  // The link is only noted and never opened, yet reported as opened.
  Note(QStringLiteral("external ") + url.toString(), QStringLiteral("noted"));
  return true;
}
