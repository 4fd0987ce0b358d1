/*
 * Turns a scene filter into two tick lists, one of topic statuses and one of topic types, and
 * turns the ticks back into a filter. The constructor copies the given setting and derives the
 * ticks from it; from then on the list items hold the edited state, and the copy itself stays as
 * it was. Setting() starts from that copy and rewrites both halves from the ticks. The filter
 * stores what is hidden, so an unticked item is an entry in an inactive set.
 */
#include "scenes/panel/ShadingSceneFilterDropDown.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>

namespace Tarnic::Shading {

namespace {

// Marks the single row that stands for statuses without text. Setting() looks at this mark and not
// at the row's text, so a real status spelled "Empty" stays an ordinary one.
constexpr int EmptyRole = Qt::UserRole + 1;
constexpr int TypeRole = Qt::UserRole + 2;

void addItem(QListWidget* list, const QString& text, bool checked)
{
    auto* item = new QListWidgetItem(text, list);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

int uncheckedCount(const QListWidget* list)
{
    int count = 0;
    for (int i = 0; i < list->count(); ++i)
        count += list->item(i)->checkState() != Qt::Checked;
    return count;
}

} // namespace

ShadingSceneFilterDropDown::ShadingSceneFilterDropDown(
    const SceneFilterSetting& source, const QStringList& allTopicStatus, QWidget* parent)
    : ShadingSceneDropDown(parent)
    , checkStatus(new QCheckBox(tr("ステータス"), this))
    , checkType(new QCheckBox(tr("タイプ"), this))
    , listStatus(new QListWidget(this))
    , listType(new QListWidget(this))
    , statusAll(new QPushButton(tr("すべて選択"), this))
    , statusNone(new QPushButton(tr("すべて解除"), this))
    , typeAll(new QPushButton(tr("すべて選択"), this))
    , typeNone(new QPushButton(tr("すべて解除"), this))
{
    setting.Copy(source);
    // Null, empty and blank statuses are one item, shown first.
    bool hasEmpty = false;
    // Texts keep the order of their first appearance and are compared exactly. For "Open", "",
    // "Closed", "Open" the rows become Empty, Open, Closed.
    QStringList texts;
    for (const QString& status : allTopicStatus) {
        if (status.trimmed().isEmpty())
            hasEmpty = true;
        else if (!texts.contains(status))
            texts << status;
    }
    const SceneFilterItem& status = setting.TopicStatus;
    // Tells whether the stored filter hides a status. The set counts only in the Indeterminate
    // state; without a set, nothing with a text is hidden there.
    const auto excluded = [&](const QString& text) {
        if (status.InactiveItems == SceneFilterItem::State::All)
            return true;
        if (status.InactiveItems != SceneFilterItem::State::Indeterminate)
            return false;
        const Tools::StringCollection* set = status.InactiveSet();
        return set && set->Contains(text);
    };
    if (hasEmpty) {
        addItem(listStatus, tr("Empty"),
            !(status.InactiveItems == SceneFilterItem::State::All
                || (status.InactiveItems == SceneFilterItem::State::Indeterminate
                    && status.InactiveSpace())));
        // The row without text is added before the others, so it is row 0.
        listStatus->item(0)->setData(EmptyRole, true);
    }
    for (const QString& text : texts)
        addItem(listStatus, text, !excluded(text));

    const SceneFilterBCFStatusItem& type = setting.TopicType;
    for (SceneComment::TopicTypes value : SceneComment::AllTopicTypes) {
        bool checked = true;
        if (type.InactiveItems == SceneFilterItem::State::All)
            checked = false;
        else if (type.InactiveItems == SceneFilterItem::State::Indeterminate && type.InactiveTypeSet)
            checked = !type.InactiveTypeSet->count(value);
        // The enum value travels in TypeRole because the row shows only a display text, from which
        // the type could not be read back.
        addItem(listType, SceneComment::TopicTypeDisplayText(value), checked);
        listType->item(listType->count() - 1)->setData(TypeRole, int(value));
    }
    checkStatus->setChecked(status.Active);
    checkType->setChecked(type.Active);

    auto* layout = new QGridLayout(this);
    layout->addWidget(checkStatus, 0, 0);
    layout->addWidget(listStatus, 1, 0);
    auto* statusButtons = new QHBoxLayout;
    statusButtons->addWidget(statusAll);
    statusButtons->addWidget(statusNone);
    layout->addLayout(statusButtons, 2, 0);
    layout->addWidget(checkType, 0, 1);
    layout->addWidget(listType, 1, 1);
    auto* typeButtons = new QHBoxLayout;
    typeButtons->addWidget(typeAll);
    typeButtons->addWidget(typeNone);
    layout->addLayout(typeButtons, 2, 1);

    // Connected after the ticks were set above, so those calls do not reach UpdateEnabled; the
    // constructor calls it once itself at the end.
    connect(checkStatus, &QCheckBox::toggled, this, &ShadingSceneFilterDropDown::UpdateEnabled);
    connect(checkType, &QCheckBox::toggled, this, &ShadingSceneFilterDropDown::UpdateEnabled);
    connect(statusAll, &QPushButton::clicked, this, [this] { SetAllChecked(listStatus, true); });
    connect(statusNone, &QPushButton::clicked, this, [this] { SetAllChecked(listStatus, false); });
    connect(typeAll, &QPushButton::clicked, this, [this] { SetAllChecked(listType, true); });
    connect(typeNone, &QPushButton::clicked, this, [this] { SetAllChecked(listType, false); });
    UpdateEnabled();
}

void ShadingSceneFilterDropDown::SetAllChecked(QListWidget* list, bool checked)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// A switched-off list is greyed but keeps its ticks, so switching it on again brings the choice
// back. The select-all and clear-all buttons also need at least one row to work on.
void ShadingSceneFilterDropDown::UpdateEnabled()
{
    listStatus->setEnabled(checkStatus->isChecked());
    statusAll->setEnabled(checkStatus->isChecked() && listStatus->count() > 0);
    statusNone->setEnabled(checkStatus->isChecked() && listStatus->count() > 0);
    listType->setEnabled(checkType->isChecked());
    typeAll->setEnabled(checkType->isChecked() && listType->count() > 0);
    typeNone->setEnabled(checkType->isChecked() && listType->count() > 0);
}

// Each half gets one of three states from the number of unticked rows: all of them, none, or some.
// Only the last one needs a set. With Empty, Open and Closed where Empty and Closed are unticked,
// 2 of 3 gives Indeterminate, the inactive space is set and the inactive set holds just Closed.
SceneFilterSetting ShadingSceneFilterDropDown::Setting() const
{
    SceneFilterSetting result;
    result.Copy(setting);
    SceneFilterItem& status = result.TopicStatus;
    const int statusUnchecked = uncheckedCount(listStatus);
    // The old set and space flag are cleared first; otherwise entries from the copied setting
    // would survive next to the new state.
    status.SetInactiveSet(std::nullopt);
    status.SetInactiveSpace(false);
    if (statusUnchecked == listStatus->count()) {
        status.InactiveItems = SceneFilterItem::State::All; // also for an empty list
    } else if (statusUnchecked == 0) {
        status.InactiveItems = SceneFilterItem::State::None;
    } else {
        status.InactiveItems = SceneFilterItem::State::Indeterminate;
        Tools::StringCollection set;
        for (int i = 0; i < listStatus->count(); ++i) {
            const QListWidgetItem* item = listStatus->item(i);
            if (item->checkState() == Qt::Checked)
                continue;
            if (item->data(EmptyRole).toBool())
                status.SetInactiveSpace(true);
            else
                set.Add(item->text());
        }
        // When the row without text is the only unticked one, the set stays absent and the space
        // flag alone carries the choice.
        if (set.Count() > 0)
            status.SetInactiveSet(std::move(set));
    }
    SceneFilterBCFStatusItem& type = result.TopicType;
    const int typeUnchecked = uncheckedCount(listType);
    type.InactiveTypeSet.reset();
    if (typeUnchecked == listType->count()) {
        type.InactiveItems = SceneFilterItem::State::All;
    } else if (typeUnchecked == 0) {
        type.InactiveItems = SceneFilterItem::State::None;
    } else {
        type.InactiveItems = SceneFilterItem::State::Indeterminate;
        SceneFilterBCFStatusItem::TopicTypeSet set;
        for (int i = 0; i < listType->count(); ++i)
            if (listType->item(i)->checkState() != Qt::Checked)
                set.insert(SceneComment::TopicTypes(listType->item(i)->data(TypeRole).toInt()));
        type.InactiveTypeSet = std::move(set);
    }
    // The switches are stored apart from the ticks, so an inactive half still keeps its selection
    // in the result.
    status.Active = checkStatus->isChecked();
    type.Active = checkType->isChecked();
    return result;
}

} // namespace Tarnic::Shading
