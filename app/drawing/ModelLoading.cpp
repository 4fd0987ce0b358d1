/*
 * Runs an import on a worker thread while a local event loop waits for it, so windows keep
 * painting. During the import the threads share two atomics: the worker writes its progress and
 * reads the cancel flag, and a timer on the calling side moves the dialog. The result is read only
 * once the worker has ended.
 */
#include "ModelLoading.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

namespace Tarnic::Drawing {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("Tarnic::Drawing::ModelLoading", text);
}

} // namespace

ImportResult LoadModelInBackground(const QString& path, QWidget* parent)
{
    // The caller's event loop runs meanwhile: a second request (a menu chosen before the progress
    // dialog shows) is refused rather than nested.
    static bool busy = false;
    // A plain bool without a lock, so calls have to come from one thread.
    if (busy) {
        ImportResult refused;
        refused.Error = tr("Cannot read the model \"%1\": another model is being read.")
                            .arg(QDir::toNativeSeparators(path));
        return refused;
    }
    busy = true;
    struct Release
    {
        // Clears the flag on every way out, exceptions included.
        ~Release() { busy = false; }
    } release;
    std::atomic<bool> cancel{false};
    std::atomic<int> permille{0};
    ImportResult result;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        ImportControl control;
        control.Progress = [&](double f) { permille = int(f * 1000); };
        control.Cancelled = [&] { return cancel.load(); };
        result = ImportModel(path, control);
    }));
    QEventLoop loop;
    // Queued, so that quit arrives inside exec; a quit called before exec starts would be lost and
    // the loop would never end.
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    std::unique_ptr<QProgressDialog> dialog;
    QTimer timer;
    // Without a parent nothing ever sets cancel.
    if (parent) {
        dialog = std::make_unique<QProgressDialog>(
            tr("Reading %1...").arg(QFileInfo(path).fileName()), tr("Cancel"), 0, 1000, parent);
        dialog->setWindowTitle(tr("Open model"));
        dialog->setWindowModality(Qt::WindowModal);
        dialog->setAutoClose(false);
        dialog->setAutoReset(false);
        dialog->setMinimumDuration(400);
        dialog->setValue(0);
        QObject::connect(dialog.get(), &QProgressDialog::canceled, dialog.get(), [&] {
            cancel = true;
            dialog->setLabelText(tr("Cancelling after the current product..."));
        });
        // Progress 0.45 shows as 450; the cap of 999 keeps the bar short of full while the worker
        // runs.
        QObject::connect(&timer, &QTimer::timeout, dialog.get(),
            [&] { dialog->setValue(std::min(999, permille.load())); });
        timer.start(50);
    }
    worker->start();
    if (!worker->isFinished())
        loop.exec();
    // The worker's function uses locals of this call by reference, so it must have ended before
    // they go.
    worker->wait();
    timer.stop();
    return result;
}

QString ImportStatusText(const ImportReport& report, const DrawingModel& model)
{
    QStringList parts;
    parts << tr("%1 products").arg(report.Products) << tr("%1 triangles").arg(model.TriangleCount());
    if (!report.WithoutGeometry.empty())
        parts << (report.WithoutGeometry.size() == 1
                ? tr("1 product without geometry")
                : tr("%1 products without geometry").arg(report.WithoutGeometry.size()));
    return parts.join(QStringLiteral(", "));
}

} // namespace Tarnic::Drawing
