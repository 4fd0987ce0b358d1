#pragma once

#include "host/ShadingSettings.h"
#include "settings/SettingsPage.h"

#include <QDialog>

#include <functional>
#include <vector>

class QListWidget;
class QStackedWidget;

namespace Tarnic::Shading {
class ShadingDocument;
class ShadingForm;
} // namespace Tarnic::Shading

namespace Tarnic::Viewer {

// The sample host's options dialog: the module's pages in a list. OK and Apply export every page
// into a local copy of the settings; when anything changed the copy becomes the host's settings,
// is saved, and the pages' flags are handed to Applied.
class OptionsDialog : public QDialog
{
    Q_OBJECT
public:
    OptionsDialog(
        Application::ShadingSettings& settings, const QString& settingsPath, QWidget* parent = nullptr);

    // Called after every apply that changed something.
    std::function<void(const Shading::SettingStatus&)> Applied;

    // False when the settings could not be saved (they still apply to this session).
    bool Apply();
    int PageCount() const { return int(pages.size()); }
    Shading::ISettingPage* Page(int index) const { return pages.at(std::size_t(index)); }
    QWidget* PageWidget(int index) const;
    void ShowPage(int index);
    QListWidget* PageList() const { return list; }
    // The first page of that type, or null.
    template <class T> T* Find() const
    {
        for (Shading::ISettingPage* page : pages)
            if (auto* p = dynamic_cast<T*>(page))
                return p;
        return nullptr;
    }

private:
    void AddPage(QWidget* widget, Shading::ISettingPage* page);
    void Import();

    Application::ShadingSettings& settings;
    QString settingsPath;
    std::vector<Shading::ISettingPage*> pages;
    QListWidget* list;
    QStackedWidget* stack;
};

// What the host does with the flags: rebuild entities and batches, then repaint with the new settings.
void ApplySettingStatus(
    Shading::ShadingForm& form, Shading::ShadingDocument& document, const Shading::SettingStatus& status);

} // namespace Tarnic::Viewer
