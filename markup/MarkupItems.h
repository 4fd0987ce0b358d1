#pragma once

#include "markup/MarkupItem.h"

#include <vector>

namespace Tarnic::Shading {

class MarkupTextItem;

// Items are shared between the layer and its undo records, so an undo can bring back the very
// objects that were in the layer.
using MarkupItemList = std::vector<MarkupItemPtr>;

// The view's current markup tool.
enum class MarkupMode
{
    Non = 0,
    Select = 1,
    Move = 2,
    Modify = 3,
    Line = 4,
    Ellipse = 5,
    Rectangle = 6,
    RoundedRectangle = 7,
    Arrow = 8,
    LargeArrow = 9,
    Cloud = 10,
    Text = 11,
    LineText = 12,
    Measure = 13,
    Spuit = 14,
    SelectEntities = 15
};

// One undo or redo record.
struct MarkupHistory
{
    // What Items holds: for Add the appended items (the very objects in the layer); for the
    // others the whole list as it was before the change, so undo and redo swap lists.
    enum class CommandType
    {
        None = 0, // never recorded
        Add = 1,
        Remove = 2,
        Edit = 3, // the list before the edit, holding the unedited items
        Sort = 4
    };

    CommandType Command = CommandType::None;
    MarkupItemList Items;

    MarkupHistory Clone() const;
};

// The markup layer of one scene viewpoint, in drawing order (first drawn first), with its
// selection, edit copies and undo history.
class MarkupItems
{
public:
    MarkupItems() = default;
    MarkupItems(const MarkupItems&) = delete;
    MarkupItems& operator=(const MarkupItems&) = delete;

    const MarkupItemList& Items() const { return items; }
    int Count() const { return int(items.size()); }
    int SelectedCount() const;
    int SelectingCount() const;
    int UndoCount() const { return int(undo.size()); }
    int RedoCount() const { return int(redo.size()); }
    bool HasBackup() const { return hasBackup; }
    // The single selected item when it is a text without (or, for the second, with) a draw-out line.
    MarkupTextItem* SingleSelectedTextItem() const;
    MarkupTextItem* SingleSelectedLineTextItem() const;

    // Recorded changes.
    void Add(MarkupItemPtr item);
    void Add(const MarkupItemList& list);
    void RemoveSelected();
    void SortSelected(bool front);

    // Edits through copies: open, change the copies, then commit or abandon.
    void BackupSelected();
    bool SetParameter(const QString& name, const QString& value);
    void Move(const QSizeF& vector);
    void Modify(const MarkupModifyInfo& info);
    void Restore();
    void FlushBackup();
    void CancelBackup();
    // The common value of the selected items that answer the name; null when none answers or
    // two answers differ.
    QString GetParameter(const QString& name) const;

    bool Undo();
    bool Redo();
    void Purge();

    // Selection; range in markup space, `selected` tells which items are eligible.
    bool SetSelecting(const Math::RectangleF& range, bool selected);
    bool SetSelectingNext(const Math::RectangleF& range, bool selected);
    bool SetMultiSelecting(const Math::RectangleF& range, bool selected);
    bool SelectingToSelected();
    bool ResetSelecting();
    bool ResetSelected();
    QString GetSelectedItemName() const;
    QString FindTracker(const QPoint& point, const QSize& size, bool largeRange) const;

    void Draw(const MarkupGraphics& graphics) const;

    bool Equals(const MarkupItems& other) const;
    std::unique_ptr<MarkupItems> Clone() const;

    void Write(Tools::DictionaryWriter& writer, const QString& key) const;
    void Read(const Tools::DictionaryReader& reader, const QString& key);
    // The item of a kind by its ItemName, or null for a name that is not a markup kind.
    static MarkupItemPtr CreateItem(const QString& itemName);

private:
    void Record(MarkupHistory::CommandType command, MarkupItemList list);
    MarkupItem* SingleSelected() const;

    MarkupItemList items;
    std::vector<MarkupHistory> undo;
    std::vector<MarkupHistory> redo;
    MarkupItemList backupItems;
    bool hasBackup = false; // an edit is open (backupItems may legitimately be empty)
};

} // namespace Tarnic::Shading
