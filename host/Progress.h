#pragma once

#include <QString>

#include <memory>
#include <vector>

class QProgressDialog;
class QWidget;

namespace Tarnic::Forms {

// The host's progress window for long runs on the UI thread.
class ProgressBar
{
public:
    virtual ~ProgressBar() = default;
    // steps: how many PerformStep calls make the whole run; canCancel shows a stop button.
    virtual void Start(const QString& title, int steps, bool canCancel = true) = 0;
    virtual void SetMessage(const QString& text) = 0;
    // Advances one step and keeps the window responsive; true once the user asked to stop.
    virtual bool PerformStep() = 0;
    virtual void End() = 0;
    virtual bool IsRunning() const = 0;
};

class QtProgressBar : public ProgressBar
{
public:
    explicit QtProgressBar(QWidget* parent = nullptr);
    ~QtProgressBar() override;
    void Start(const QString& title, int steps, bool canCancel = true) override;
    void SetMessage(const QString& text) override;
    bool PerformStep() override;
    void End() override;
    bool IsRunning() const override { return dialog != nullptr; }

private:
    QWidget* parent;
    std::unique_ptr<QProgressDialog> dialog;
};

// Keeps what a run did; StopAfter(n) plays a user who presses stop during step n.
class RecordingProgressBar : public ProgressBar
{
public:
    struct Run
    {
        QString Title;
        int Steps = 0;
        bool CanCancel = true;
        int Performed = 0;
        std::vector<QString> Messages;
        bool Ended = false;
    };
    void Start(const QString& title, int steps, bool canCancel = true) override;
    void SetMessage(const QString& text) override;
    bool PerformStep() override;
    void End() override;
    bool IsRunning() const override { return running; }

    void StopAfter(int step) { stopAfter = step; }
    const std::vector<Run>& Runs() const { return runs; }

private:
    std::vector<Run> runs;
    bool running = false;
    int stopAfter = -1;
};

} // namespace Tarnic::Forms
