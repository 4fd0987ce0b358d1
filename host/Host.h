#pragma once

#include "host/Commands.h"
#include "host/Messages.h"
#include "host/Parameters.h"
#include "host/Progress.h"
#include "host/ShadingSettings.h"

namespace Tarnic::Tools {
class ValueLists;
}
namespace Tarnic::Drawing {
class Document;
}

namespace Tarnic::Shading {

// The one context through which the module reaches the host: parameters, shading
// settings, message boxes, the log, the progress window, the main form's command
// interpreter, value lists and the active drawing. The host (or a test) owns the
// services, fills a Host and installs it with ScopedHost for as long as it runs.
// Reaching a service that was never set stops the program with its name.
class Host
{
public:
    Application::Parameters& Parameters() const { return Need(parameters, "Parameters"); }
    Application::ShadingSettings& ShadingSettings() const { return Need(shadingSettings, "ShadingSettings"); }
    Forms::MessageBox& MessageBox() const { return Need(messageBox, "MessageBox"); }
    Forms::Message& Message() const { return Need(message, "Message"); }
    Forms::ProgressBar& ProgressBar() const { return Need(progressBar, "ProgressBar"); }
    Application::ICommandTarget& MainForm() const { return Need(mainForm, "MainForm"); }
    // May be null: no lists, no drawing.
    const Tools::ValueLists* ValueLists() const { return valueLists; }
    Drawing::Document* Document() const { return document; }

    void SetParameters(Application::Parameters* value) { parameters = value; }
    void SetShadingSettings(Application::ShadingSettings* value) { shadingSettings = value; }
    void SetMessageBox(Forms::MessageBox* value) { messageBox = value; }
    void SetMessage(Forms::Message* value) { message = value; }
    void SetProgressBar(Forms::ProgressBar* value) { progressBar = value; }
    void SetMainForm(Application::ICommandTarget* value) { mainForm = value; }
    void SetValueLists(const Tools::ValueLists* value) { valueLists = value; }
    void SetDocument(Drawing::Document* value) { document = value; }

    // The installed host; stops the program when none is.
    static Host& Current();
    static bool IsInstalled();

private:
    template <class T> static T& Need(T* service, const char* name)
    {
        if (!service)
            Missing(name);
        return *service;
    }
    [[noreturn]] static void Missing(const char* name);

    Application::Parameters* parameters = nullptr;
    Application::ShadingSettings* shadingSettings = nullptr;
    Forms::MessageBox* messageBox = nullptr;
    Forms::Message* message = nullptr;
    Forms::ProgressBar* progressBar = nullptr;
    Application::ICommandTarget* mainForm = nullptr;
    const Tools::ValueLists* valueLists = nullptr;
    Drawing::Document* document = nullptr;
};

// Installs a host for its lifetime and puts back the one installed before.
class ScopedHost
{
public:
    explicit ScopedHost(Host& host);
    ~ScopedHost();
    ScopedHost(const ScopedHost&) = delete;
    ScopedHost& operator=(const ScopedHost&) = delete;

private:
    Host* previous;
};

// A host of recording services for one test: nothing is shown, saved or sent anywhere,
// and everything the module did can be inspected. The parameters have no file.
class ScopedTestHost
{
public:
    ScopedTestHost();

    Application::Parameters Parameters{QString()};
    Application::ShadingSettings ShadingSettings;
    Forms::RecordingMessageBox MessageBox;
    Forms::RecordingMessageLog Log;
    Forms::Message Message{Log};
    Forms::RecordingProgressBar ProgressBar;
    Application::RecordingCommandTarget MainForm;
    Shading::Host Host;

private:
    ScopedHost scope; // last: installs once everything above exists
};

} // namespace Tarnic::Shading
