/*
 * Keeps a list of shared markup items in drawing order, along with their selection, an open edit
 * and the undo and redo stacks. An edit runs on copies: BackupSelected swaps them in for the
 * selected items, SetParameter, Move, Modify and Restore touch only those copies, and FlushBackup
 * commits them or CancelBackup drops them. Add, RemoveSelected, SortSelected, Undo and Redo flush
 * an open edit first, so records keep the order of the changes. Hit tests mark items as selecting,
 * and SelectingToSelected turns those marks into selection. Clone, Write and Read carry the layer
 * to a second object or through a dictionary.
 */
#include "markup/MarkupItems.h"

#include "host/Dictionary.h"
#include "markup/MarkupShapeItems.h"
#include "markup/MarkupTextItem.h"

#include <QPainter>

#include <algorithm>
#include <map>

namespace Tarnic::Shading {

namespace {

constexpr std::uint32_t ShadowColor = 0xFF3F3F3F;
// Lighter than ShadowColor and drawn first, one unit further out, so the darker near shadow covers
// its inner part.
constexpr std::uint32_t FarShadowColor = 0xFF7F7F7F;

// Clones lists so that an object met in several lists (the layer, its records, an edit
// copy's unedited item) becomes one clone met in the same places.
class SharingCloner
{
public:
    MarkupItemPtr Clone(const MarkupItemPtr& item)
    {
        if (!item)
            return nullptr;
        auto found = clones.find(item.get());
        if (found != clones.end())
            return found->second;
        MarkupItemPtr clone = item->Clone();
        // Entered before the backup is followed, so meeting the same item again, even through its
        // own backup chain, finds this clone instead of making another.
        clones.emplace(item.get(), clone);
        // The clone's backup must be the clone that also stands in the cloned backupItems, not a
        // private copy; the recursive call gets it from the map.
        if (item->Backup())
            clone->SetBackup(Clone(item->Backup()));
        return clone;
    }
    MarkupItemList Clone(const MarkupItemList& list)
    {
        MarkupItemList result;
        result.reserve(list.size());
        for (const MarkupItemPtr& item : list)
            result.push_back(Clone(item));
        return result;
    }

private:
    // Keyed by the address of the original, so the originals must outlive the cloner.
    std::map<const MarkupItem*, MarkupItemPtr> clones;
};

// Draws the item once at an offset and with the given FixColor. The colour goes into a copy of
// graphics, and save and restore undo the translation, so neither leaks into the next pass.
void DrawShifted(MarkupItem& item, const MarkupGraphics& graphics, std::uint32_t fixColor, int dx, int dy)
{
    MarkupGraphics shifted = graphics;
    shifted.FixColor = fixColor;
    QPainter* painter = graphics.Graphics;
    painter->save();
    painter->translate(dx, dy);
    item.Draw(shifted);
    painter->restore();
}

QString Prefix(const QString& key, int index)
{
    return key + QLatin1String("MarkupItem.") + QString::number(index) + QLatin1Char('.');
}

} // namespace

// Clones item by item without remembering earlier clones, so an object that another record or the
// layer also holds gets a separate clone here. MarkupItems::Clone has to keep such sharing and
// uses SharingCloner instead.
MarkupHistory MarkupHistory::Clone() const
{
    MarkupHistory copy;
    copy.Command = Command;
    for (const MarkupItemPtr& item : Items)
        copy.Items.push_back(item ? item->Clone() : nullptr);
    return copy;
}

int MarkupItems::SelectedCount() const
{
    return int(
        std::count_if(items.begin(), items.end(), [](const MarkupItemPtr& i) { return i->Selected(); }));
}

int MarkupItems::SelectingCount() const
{
    return int(
        std::count_if(items.begin(), items.end(), [](const MarkupItemPtr& i) { return i->Selecting(); }));
}

// Gives up at the second selected item, so null means either none or several. The pointer is
// borrowed from the list and is good only while an owner keeps the item.
MarkupItem* MarkupItems::SingleSelected() const
{
    MarkupItem* single = nullptr;
    for (const MarkupItemPtr& item : items) {
        if (!item->Selected())
            continue;
        if (single)
            return nullptr;
        single = item.get();
    }
    return single;
}

MarkupTextItem* MarkupItems::SingleSelectedTextItem() const
{
    auto* text = dynamic_cast<MarkupTextItem*>(SingleSelected());
    return text && !text->HasLine() ? text : nullptr;
}

MarkupTextItem* MarkupItems::SingleSelectedLineTextItem() const
{
    auto* text = dynamic_cast<MarkupTextItem*>(SingleSelected());
    return text && text->HasLine() ? text : nullptr;
}

void MarkupItems::Record(MarkupHistory::CommandType command, MarkupItemList list)
{
    undo.push_back(MarkupHistory{command, std::move(list)});
    // Redo records fit only the state they were undone from; after a new change, swapping their
    // lists back in would lose that change.
    redo.clear();
}

void MarkupItems::Add(MarkupItemPtr item)
{
    if (item)
        Add(MarkupItemList{std::move(item)});
}

// Null entries are dropped because the other methods dereference list members without a check. If
// nothing is left, no record is made, though an open edit has been committed by then.
void MarkupItems::Add(const MarkupItemList& list)
{
    FlushBackup();
    MarkupItemList added;
    for (const MarkupItemPtr& item : list) {
        if (item)
            added.push_back(item);
    }
    if (added.empty())
        return;
    // Insertion comes first because Record takes over the added list; layer and record then hold
    // the same pointers, which Undo relies on to find them.
    items.insert(items.end(), added.begin(), added.end());
    Record(MarkupHistory::CommandType::Add, std::move(added));
}

void MarkupItems::RemoveSelected()
{
    FlushBackup();
    MarkupItemList kept;
    for (const MarkupItemPtr& item : items) {
        // Removed items live on in the recorded list, so they are deselected here and an undo
        // brings them back unselected.
        if (item->Selected())
            item->SetSelected(false);
        else
            kept.push_back(item);
    }
    MarkupItemList before = std::exchange(items, std::move(kept));
    Record(MarkupHistory::CommandType::Remove, std::move(before));
}

// Moves the selected items to the end of the list (drawn last, so on top) or to its start, keeping
// the relative order within both groups. With B and D selected in A B C D, front gives A C B D and
// back gives B D A C. The selection is cleared afterwards.
void MarkupItems::SortSelected(bool front)
{
    FlushBackup();
    MarkupItemList selectedItems, others;
    for (const MarkupItemPtr& item : items)
        (item->Selected() ? selectedItems : others).push_back(item);
    MarkupItemList sorted = front ? others : selectedItems;
    const MarkupItemList& rest = front ? selectedItems : others;
    sorted.insert(sorted.end(), rest.begin(), rest.end());
    for (const MarkupItemPtr& item : items)
        item->SetSelected(false);
    MarkupItemList before = std::exchange(items, std::move(sorted));
    Record(MarkupHistory::CommandType::Sort, std::move(before));
}

// Opens an edit. Selected items are replaced, at the same positions, by selected copies that point
// back to the originals, while the originals wait in backupItems. The edit counts as open even if
// nothing was selected, and the redo stack is lost at once, even if the edit is cancelled later.
void MarkupItems::BackupSelected()
{
    FlushBackup();
    MarkupItemList edited;
    edited.reserve(items.size());
    for (const MarkupItemPtr& item : items) {
        if (!item->Selected()) {
            edited.push_back(item);
            continue;
        }
        MarkupItemPtr copy = item->Clone();
        copy->SetBackup(item);
        copy->SetSelected(true);
        edited.push_back(std::move(copy));
    }
    backupItems = std::exchange(items, std::move(edited));
    hasBackup = true;
    redo.clear();
}

// Offers the value to each edit copy without stopping at the first that takes it, and returns true
// if at least one did. Outside an open edit no item has a backup here, so nothing changes.
bool MarkupItems::SetParameter(const QString& name, const QString& value)
{
    bool accepted = false;
    for (const MarkupItemPtr& item : items) {
        if (item->Backup() && item->SetParameter(name, value))
            accepted = true;
    }
    return accepted;
}

void MarkupItems::Move(const QSizeF& vector)
{
    for (const MarkupItemPtr& item : items) {
        if (item->Backup())
            item->Move(vector);
    }
}

void MarkupItems::Modify(const MarkupModifyInfo& info)
{
    for (const MarkupItemPtr& item : items) {
        if (item->Backup())
            item->Modify(info);
    }
}

// Puts the copies back to the values of their originals but leaves the edit open, so it can be
// changed further, committed or cancelled.
void MarkupItems::Restore()
{
    for (const MarkupItemPtr& item : items) {
        if (item->Backup())
            item->Copy(*item->Backup());
    }
}

// Commits the open edit: the copies become ordinary layer items and the old list goes into an Edit
// record. Without an open edit it does nothing, which lets other methods call it freely.
void MarkupItems::FlushBackup()
{
    if (!hasBackup)
        return;
    MarkupItemList committed;
    committed.reserve(items.size());
    for (const MarkupItemPtr& item : items) {
        if (MarkupItemPtr unedited = item->Backup()) {
            // The original now belongs to history; clearing its marks keeps an undo from bringing
            // back a stale selection. The committed copy keeps its own.
            unedited->SetSelected(false);
            unedited->SetSelecting(false);
            item->SetBackup(nullptr);
            // An edit can leave an item degenerate, such as a line whose two ends coincide. It is
            // dropped from the layer, and undo still restores the original.
            if (!item->CheckParameters())
                continue;
        }
        committed.push_back(item);
    }
    items = std::move(committed);
    hasBackup = false;
    Record(MarkupHistory::CommandType::Edit, std::exchange(backupItems, {}));
}

// Brings back the original objects, which kept their selection during the edit, and drops the
// copies without a record.
void MarkupItems::CancelBackup()
{
    if (!hasBackup)
        return;
    items = std::exchange(backupItems, {});
    hasBackup = false;
}

QString MarkupItems::GetParameter(const QString& name) const
{
    QString common;
    bool answered = false;
    for (const MarkupItemPtr& item : items) {
        QString value;
        if (!item->Selected() || !item->GetParameter(name, value))
            continue;
        if (answered && value != common)
            return QString();
        common = value;
        // A separate flag is needed because an item may answer with an empty value, which must
        // still count as an answer.
        answered = true;
    }
    return answered ? common : QString();
}

// An open edit is committed first and so becomes the step that is undone. Returns false when there
// is nothing to undo.
bool MarkupItems::Undo()
{
    FlushBackup();
    if (undo.empty())
        return false;
    MarkupHistory record = std::move(undo.back());
    undo.pop_back();
    // Added items are taken out by pointer identity and the record keeps them for Redo. Other
    // commands swap lists: after removing B from A B the layer is A and the record A B; undo makes
    // the layer A B and leaves A in the record, ready for Redo to swap again.
    if (record.Command == MarkupHistory::CommandType::Add) {
        for (const MarkupItemPtr& added : record.Items)
            std::erase(items, added);
    } else {
        std::swap(items, record.Items);
    }
    redo.push_back(std::move(record));
    return true;
}

bool MarkupItems::Redo()
{
    FlushBackup();
    if (redo.empty())
        return false;
    MarkupHistory record = std::move(redo.back());
    redo.pop_back();
    if (record.Command == MarkupHistory::CommandType::Add)
        items.insert(items.end(), record.Items.begin(), record.Items.end());
    else
        std::swap(items, record.Items);
    undo.push_back(std::move(record));
    return true;
}

void MarkupItems::Purge()
{
    undo.clear();
    redo.clear();
}

// Marks only the topmost eligible item that meets the range, by walking from the end of the list,
// and clears the mark on the others. Returns whether a mark changed, so a caller can tell if a
// redraw is needed.
bool MarkupItems::SetSelecting(const Math::RectangleF& range, bool selected)
{
    bool changed = false, found = false;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        MarkupItem& item = **it;
        const bool candidate = !found && item.Selected() == selected && item.Intersects(range);
        found = found || candidate;
        if (item.Selecting() != candidate) {
            item.SetSelecting(candidate);
            changed = true;
        }
    }
    return changed;
}

// Moves the mark to the next eligible item beneath the current one, for stepping through
// overlapping items. Returns false if nothing is marked yet, so SetSelecting has to come first; if
// no other item fits, the current mark stays.
bool MarkupItems::SetSelectingNext(const Math::RectangleF& range, bool selected)
{
    const int count = int(items.size());
    int current = -1;
    for (int i = count - 1; i >= 0; --i) {
        if (items[std::size_t(i)]->Selecting()) {
            current = i;
            break;
        }
    }
    if (current < 0)
        return false;
    bool changed = false;
    // Walk down from below the candidate, wrapping to the top, until back at the candidate.
    for (int step = 1; step < count; ++step) {
        // Adding count keeps the dividend positive. With count 4 and current 1, the steps visit 0,
        // 3 and 2, never 1 itself.
        MarkupItem& item = *items[std::size_t((current - step + count) % count)];
        if (item.Selected() == selected && item.Intersects(range)) {
            item.SetSelecting(true);
            items[std::size_t(current)]->SetSelecting(false);
            return true;
        }
        if (item.Selecting()) {
            item.SetSelecting(false);
            changed = true;
        }
    }
    return changed;
}

bool MarkupItems::SetMultiSelecting(const Math::RectangleF& range, bool selected)
{
    bool changed = false;
    for (const MarkupItemPtr& item : items) {
        const bool candidate = item->Selected() == selected && item->Intersects(range);
        if (item->Selecting() != candidate) {
            item->SetSelecting(candidate);
            changed = true;
        }
    }
    return changed;
}

// Toggles rather than sets: a marked item that was already selected becomes unselected. The marks
// are used up in the process.
bool MarkupItems::SelectingToSelected()
{
    bool changed = false;
    for (const MarkupItemPtr& item : items) {
        if (!item->Selecting())
            continue;
        item->SetSelected(!item->Selected());
        item->SetSelecting(false);
        changed = true;
    }
    return changed;
}

bool MarkupItems::ResetSelecting()
{
    bool changed = false;
    for (const MarkupItemPtr& item : items) {
        changed = changed || item->Selecting();
        item->SetSelecting(false);
    }
    return changed;
}

bool MarkupItems::ResetSelected()
{
    bool changed = false;
    for (const MarkupItemPtr& item : items) {
        changed = changed || item->Selected();
        item->SetSelected(false);
    }
    return changed;
}

// One shared name is returned as it is, a mix of text kinds gives "Text", another mix gives
// "Base", and an empty selection gives a null string. For example, "Text" with "LineText" gives
// "Text", but adding a "Line" gives "Base".
QString MarkupItems::GetSelectedItemName() const
{
    QString common;
    bool mixedText = false;
    for (const MarkupItemPtr& item : items) {
        if (!item->Selected())
            continue;
        const QString name = item->ItemName();
        if (common.isNull() || common == name)
            common = name;
        else if (dynamic_cast<const MarkupTextItem*>(item.get()) && common.endsWith(QLatin1String("Text")))
            mixedText = true;
        else
            return QStringLiteral("Base");
    }
    return mixedText ? QStringLiteral("Text") : common;
}

QString MarkupItems::FindTracker(const QPoint& point, const QSize& size, bool largeRange) const
{
    const MarkupItem* single = SingleSelected();
    return single ? single->FindTracker(point, size, largeRange) : QString();
}

void MarkupItems::Draw(const MarkupGraphics& graphics) const
{
    if (!graphics.Graphics)
        return;
    // Captured images show the plain items in list order, without shadows or trackers.
    if (graphics.IsCaptureBitmap) {
        for (const MarkupItemPtr& item : items)
            item->Draw(graphics);
        return;
    }
    // On screen, plain items come first, then selected ones, then marked ones, so highlighted
    // items show above the rest whatever their list position. An item both selected and marked is
    // drawn only in the last pass.
    for (const MarkupItemPtr& item : items) {
        if (!item->Selected() && !item->Selecting())
            item->Draw(graphics);
    }
    for (const MarkupItemPtr& item : items) {
        if (!item->Selected() || item->Selecting())
            continue;
        DrawShifted(*item, graphics, ShadowColor, 1, 1);
        DrawShifted(*item, graphics, ShadowColor, 0, 1);
        DrawShifted(*item, graphics, 0, 0, 0);
    }
    for (const MarkupItemPtr& item : items) {
        if (!item->Selecting())
            continue;
        DrawShifted(*item, graphics, FarShadowColor, 2, 2);
        DrawShifted(*item, graphics, FarShadowColor, 1, 2);
        DrawShifted(*item, graphics, FarShadowColor, 0, 2);
        DrawShifted(*item, graphics, ShadowColor, 1, 1);
        DrawShifted(*item, graphics, ShadowColor, 0, 1);
        DrawShifted(*item, graphics, 0, 0, 0);
    }
    if (graphics.ShowTrackers) {
        if (MarkupItem* single = SingleSelected())
            single->DrawTrackers(graphics);
    }
}

// Compares the items pairwise in order; undo, redo and backup lists do not count.
bool MarkupItems::Equals(const MarkupItems& other) const
{
    if (items.size() != other.items.size())
        return false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i]->Equals(*other.items[i]))
            return false;
    }
    return true;
}

std::unique_ptr<MarkupItems> MarkupItems::Clone() const
{
    auto clone = std::make_unique<MarkupItems>();
    // One cloner serves the layer, both stacks and the backup list. With separate cloners, undoing
    // an Add in the clone would look for pointers its layer does not hold.
    SharingCloner cloner;
    clone->items = cloner.Clone(items);
    for (const MarkupHistory& record : undo)
        clone->undo.push_back(MarkupHistory{record.Command, cloner.Clone(record.Items)});
    for (const MarkupHistory& record : redo)
        clone->redo.push_back(MarkupHistory{record.Command, cloner.Clone(record.Items)});
    clone->backupItems = cloner.Clone(backupItems);
    clone->hasBackup = hasBackup;
    return clone;
}

void MarkupItems::Write(Tools::DictionaryWriter& writer, const QString& key) const
{
    writer.WriteInt32(key + QLatin1String("ItemCount"), std::int32_t(items.size()));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const QString prefix = Prefix(key, int(i));
        writer.WriteString(prefix + QLatin1String("ItemName"), items[i]->ItemName());
        items[i]->Write(writer, prefix);
    }
}

void MarkupItems::Read(const Tools::DictionaryReader& reader, const QString& key)
{
    // Old state goes first, history included, since records of the former items make no sense for
    // the ones about to be read.
    items.clear();
    undo.clear();
    redo.clear();
    backupItems.clear();
    hasBackup = false;
    std::int32_t count = 0;
    reader.ReadInt32(key + QLatin1String("ItemCount"), count);
    if (count <= 0)
        return;
    // Every stored item has its own name key, so a count beyond the record's size is only
    // believed for the indices that really have one.
    std::vector<int> indices;
    const QStringList keys = reader.Keys();
    if (count <= keys.size()) {
        for (int i = 0; i < count; ++i)
            indices.push_back(i);
    } else {
        const QString head = key + QLatin1String("MarkupItem.");
        for (const QString& k : keys) {
            if (!k.startsWith(head) || !k.endsWith(QLatin1String(".ItemName")))
                continue;
            bool ok = false;
            // The 9 is the length of ".ItemName", so what remains between head and tail must be a
            // plain number. Rebuilding the key rejects other spellings: "01" parses as 1, but its
            // key differs from the one built for 1.
            const int index = QStringView(k).mid(head.size(), k.size() - head.size() - 9).toInt(&ok);
            if (ok && index >= 0 && index < count && Prefix(key, index) + QLatin1String("ItemName") == k)
                indices.push_back(index);
        }
        // Keys need not come in numeric order, and the list order is the drawing order.
        std::sort(indices.begin(), indices.end());
    }
    for (int index : indices) {
        const QString prefix = Prefix(key, index);
        QString name;
        reader.ReadString(prefix + QLatin1String("ItemName"), name);
        // An unknown kind or a failed read loses only that item; the ones after it are still
        // loaded.
        MarkupItemPtr item = CreateItem(name);
        if (item && item->Read(reader, prefix))
            items.push_back(std::move(item));
    }
}

MarkupItemPtr MarkupItems::CreateItem(const QString& itemName)
{
    if (itemName == QLatin1String("Line"))
        return std::make_shared<MarkupLineItem>();
    if (itemName == QLatin1String("Ellipse"))
        return std::make_shared<MarkupEllipseItem>();
    if (itemName == QLatin1String("Rectangle"))
        return std::make_shared<MarkupRectangleItem>();
    if (itemName == QLatin1String("RoundedRectangle"))
        return std::make_shared<MarkupRoundedRectangleItem>();
    if (itemName == QLatin1String("Arrow"))
        return std::make_shared<MarkupArrowItem>();
    if (itemName == QLatin1String("LargeArrow"))
        return std::make_shared<MarkupLargeArrowItem>();
    if (itemName == QLatin1String("Cloud"))
        return std::make_shared<MarkupCloudItem>();
    // Both names lead to the same class, whose HasLine tells the two apart.
    if (itemName == QLatin1String("Text") || itemName == QLatin1String("LineText"))
        return std::make_shared<MarkupTextItem>();
    return nullptr;
}

} // namespace Tarnic::Shading
