/*
 * Reports the steps of a long run, either in a Qt dialog or in a record that can be read
 * afterwards. Start opens a run and End closes it; outside a run, SetMessage does nothing and
 * PerformStep returns false.
 */
#include "host/Progress.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace Tarnic::Forms {

QtProgressBar::QtProgressBar(QWidget* parent)
    : parent(parent)
{ }

QtProgressBar::~QtProgressBar() = default;

void QtProgressBar::Start(const QString& title, int steps, bool canCancel)
{
    // A null button text leaves out the stop button. At least one step is set because a 0..0 range
    // would show Qt's busy indicator.
    dialog = std::make_unique<QProgressDialog>(title,
        canCancel ? QCoreApplication::translate("Progress", "Stop") : QString(), 0, std::max(steps, 1),
        parent);
    dialog->setWindowTitle(title);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumDuration(500);
    // Otherwise Qt would reset and hide the dialog at the last step, before End() is called.
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setValue(0);
}

void QtProgressBar::SetMessage(const QString& text)
{
    if (dialog)
        dialog->setLabelText(text);
}

bool QtProgressBar::PerformStep()
{
    if (!dialog)
        return false;
    dialog->setValue(std::min(dialog->value() + 1, dialog->maximum()));
    // Lets a click on the stop button arrive before the flag is read.
    QCoreApplication::processEvents();
    return dialog->wasCanceled();
}

void QtProgressBar::End()
{
    dialog.reset();
}

void RecordingProgressBar::Start(const QString& title, int steps, bool canCancel)
{
    runs.push_back({title, steps, canCancel, 0, {}, false});
    running = true;
}

void RecordingProgressBar::SetMessage(const QString& text)
{
    if (running)
        runs.back().Messages.push_back(text);
}

bool RecordingProgressBar::PerformStep()
{
    if (!running)
        return false;
    Run& run = runs.back();
    ++run.Performed;
    // With stopAfter 3, steps 1 and 2 return false, step 3 and later ones true. A run that cannot
    // be cancelled ignores it.
    return run.CanCancel && stopAfter >= 0 && run.Performed >= stopAfter;
}

void RecordingProgressBar::End()
{
    if (running)
        runs.back().Ended = true;
    running = false;
}

} // namespace Tarnic::Forms
