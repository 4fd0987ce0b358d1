#pragma once

#include "scenes/SceneFilter.h"
#include "scenes/panel/ShadingSceneDropDown.h"

#include <QStringList>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace Tarnic::Shading {

// Edits a copy of a collection's filter: the topic statuses and the topic types to show, each
// list with its own on/off switch. The result is read after closing.
class ShadingSceneFilterDropDown : public ShadingSceneDropDown
{
    Q_OBJECT
public:
    ShadingSceneFilterDropDown(
        const SceneFilterSetting& setting, const QStringList& allTopicStatus, QWidget* parent = nullptr);

    // The edited setting (as the checks stand now).
    SceneFilterSetting Setting() const;

    QCheckBox* StatusCheckBox() const { return checkStatus; }
    QCheckBox* TypeCheckBox() const { return checkType; }
    QListWidget* StatusList() const { return listStatus; }
    QListWidget* TypeList() const { return listType; }
    void SetAllChecked(QListWidget* list, bool checked);

private:
    void UpdateEnabled();

    SceneFilterSetting setting;
    QCheckBox* checkStatus;
    QCheckBox* checkType;
    QListWidget* listStatus;
    QListWidget* listType;
    QPushButton* statusAll;
    QPushButton* statusNone;
    QPushButton* typeAll;
    QPushButton* typeNone;
};

} // namespace Tarnic::Shading
