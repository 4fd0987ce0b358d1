#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace Tarnic::Shading {

class PartsTreeModel;

// "並び替え": the tree's groups in two levels, reordered among siblings with the arrows or by
// dragging; OK gives the custom order of their keys.
class ShadingPartsPanelCategorySortDialog : public QDialog
{
    Q_OBJECT
public:
    ShadingPartsPanelCategorySortDialog(
        const PartsTreeModel& tree, const QString& selectedKey, QWidget* parent);
    ~ShadingPartsPanelCategorySortDialog() override;

    // A tree in aggregate order, for Reset.
    std::function<std::unique_ptr<PartsTreeModel>()> ResetTree;
    // Every top-level key followed by its children's keys, in the dialog's order.
    QStringList CustomOrderKeyList() const;
    QTreeWidget* Tree() const { return tree; }
    QString SelectedKey() const;
    void MoveUp();
    void MoveDown();
    // Asks, then takes the aggregate order again.
    void Reset();
    // A drop of dragged before (or below) target; refused (false) unless they are siblings.
    static bool MoveAmongSiblings(
        QTreeWidget& tree, QTreeWidgetItem* dragged, QTreeWidgetItem* target, bool below);

protected:
    void done(int result) override;

private:
    void Fill(const PartsTreeModel& source);
    void Select(const QString& key);
    void UpdateButtons();
    void Move(int delta);

    QTreeWidget* tree = nullptr;
    QPushButton* buttonUp = nullptr;
    QPushButton* buttonDown = nullptr;
};

} // namespace Tarnic::Shading
