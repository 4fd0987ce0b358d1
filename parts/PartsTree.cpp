/*
 * Turns a parts outline into the node tree of the parts view, finds nodes by key and searches for
 * codes. Build creates the nodes in category order, then tries the user's order and finally
 * indexes the result, since row numbers and the key lookup must reflect the final arrangement. The
 * nodes point into the outline, which must therefore outlive the tree and stay unchanged
 * meanwhile. Parts without any named group are the exception: they are copied into groups that the
 * tree owns itself.
 */
#include "parts/PartsTree.h"

#include <QRegularExpression>

namespace Tarnic::Shading {

namespace {

using Nodes = PartsTree::Nodes;
using Kinds = PartsTreeNode::Kinds;

QString withCount(const QString& name, int count)
{
    return name + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')');
}

std::unique_ptr<PartsTreeNode> makeNode(Kinds kind, const QString& key, const QString& text)
{
    auto node = std::make_unique<PartsTreeNode>();
    node->Kind = kind;
    node->Key = key;
    node->Text = text;
    return node;
}

// The returned reference stays good while the list grows, because the list holds pointers to
// nodes.
PartsTreeNode& append(Nodes& list, PartsTreeNode* parent, std::unique_ptr<PartsTreeNode> node)
{
    node->Parent = parent;
    list.push_back(std::move(node));
    return *list.back();
}

// Adds a code and its parts below parent, or at the top level when parent is null. An unnamed code
// gets UnsetName in its key and text, while the code it points to keeps its empty name. Part keys
// come from the IDs alone and do not contain the parent's key.
void addCode(Nodes& list, PartsTreeNode* parent, const QString& parentKey, const PartsOutlineCode& code)
{
    const QString name = code.Name().isEmpty() ? QString::fromLatin1(PartsTree::UnsetName) : code.Name();
    auto node
        = makeNode(Kinds::Code, parentKey + QLatin1String(PartsTree::CodeMarker) + PartsTree::KeyName(name),
            withCount(name, code.Count()));
    node->Code = &code;
    PartsTreeNode& added = append(list, parent, std::move(node));
    added.Children.reserve(code.PartsOutlineItems().size());
    for (const PartsOutlineItem& item : code.PartsOutlineItems()) {
        auto part = makeNode(Kinds::Item, PartsTree::ItemKey(item.ExternalID, item.EntityID),
            item.ItemNumberShowName() + QStringLiteral(" (") + item.Name + QLatin1Char(')'));
        part->Item = &item;
        append(added.Children, &added, std::move(part));
    }
}

bool isNamedGroup(const PartsTreeNode& node)
{
    return (node.Kind == Kinds::Group1 && !node.Group1->Name().isEmpty())
        || (node.Kind == Kinds::Group2 && !node.Group2->Name().isEmpty());
}

// Orders one level by the keys from pos on; false when a key names no node or several.
bool applyLevel(Nodes& nodes, PartsTreeNode* parent, const QStringList& keys, qsizetype& pos, int level)
{
    // Nodes named by the keys move here in key order. With groups A, B, C and the keys B, a child
    // of B, A, the result is B, A, C, and that child comes first within B. On failure the nodes
    // taken so far are lost, so the caller has to build the tree again.
    Nodes taken;
    while (pos < keys.size()) {
        const QString& key = keys[pos];
        const int keyLevel = PartsTree::KeyLevel(key);
        // A key of a higher level belongs to the caller's list; pos still points at it when this
        // call returns.
        if (keyLevel < level)
            break;
        // Deeper keys order the children of the node taken last. Without such a node, or when a
        // key skips a level, the order is rejected.
        if (keyLevel > level) {
            if (taken.empty())
                return false;
            PartsTreeNode& last = *taken.back();
            if (!applyLevel(last.Children, &last, keys, pos, level + 1))
                return false;
            continue;
        }
        auto found = nodes.end();
        int matches = 0;
        for (auto it = nodes.begin(); it != nodes.end(); ++it)
            if ((*it)->Key == key && matches++ == 0)
                found = it;
        // Nodes already taken count as well, so a key listed twice makes the order fail.
        for (const auto& node : taken)
            if (node->Key == key)
                ++matches;
        if (matches != 1 || found == nodes.end())
            return false;
        taken.push_back(std::move(*found));
        nodes.erase(found);
        ++pos;
    }
    // Nodes that no key mentions follow behind, named groups first. Moving a node out leaves a
    // null pointer, by which the next loop knows what is still left.
    for (auto& node : nodes)
        if (isNamedGroup(*node))
            taken.push_back(std::move(node));
    for (auto& node : nodes)
        if (node)
            taken.push_back(std::move(node));
    for (auto& node : taken)
        node->Parent = parent;
    nodes = std::move(taken);
    return true;
}

} // namespace

const void* PartsTreeNode::Tag() const
{
    switch (Kind) {
    case Kinds::Group1:
        return Group1;
    case Kinds::Group2:
    case Kinds::UnsetCollection:
        return Group2;
    case Kinds::Code:
        return Code;
    case Kinds::Item:
        return Item;
    }
    return nullptr;
}

// Collects the parts below this node in display order; a part node yields just itself.
std::vector<const PartsOutlineItem*> PartsTreeNode::Items() const
{
    std::vector<const PartsOutlineItem*> result;
    if (Item) {
        result.push_back(Item);
        return result;
    }
    std::vector<const PartsTreeNode*> stack{this};
    // Depth first, children in order.
    while (!stack.empty()) {
        const PartsTreeNode* node = stack.back();
        stack.pop_back();
        if (node->Item)
            result.push_back(node->Item);
        // Pushed in reverse so that the first child is on top of the stack and is visited first.
        for (auto it = node->Children.rbegin(); it != node->Children.rend(); ++it)
            stack.push_back(it->get());
    }
    return result;
}

// Asks the outline object behind the node rather than counting child nodes.
int PartsTreeNode::PartCount() const
{
    switch (Kind) {
    case Kinds::Group1:
        return Group1->Count();
    case Kinds::Group2:
    case Kinds::UnsetCollection:
        return Group2->Count();
    case Kinds::Code:
        return Code->Count();
    case Kinds::Item:
        return 1;
    }
    return 0;
}

QString PartsTree::ItemKey(uint32_t externalID, uint32_t entityID)
{
    return QStringLiteral("Item:") + QString::number(externalID) + QLatin1Char('-')
        + QString::number(entityID);
}

// Markers begin with a backslash, so one inside a name could be taken for a marker and break
// KeyLevel and SplitKey. The name A\B becomes A\x5CB.
QString PartsTree::KeyName(const QString& name)
{
    if (!name.contains(QLatin1Char('\\')))
        return name;
    QString escaped = name;
    return escaped.replace(QLatin1Char('\\'), QLatin1String("\\x5C"));
}

// Code markers do not count, so a code has the level of the group that holds it. A second group
// has level 2 below a named first group, but level 1 when it stands at the top.
int PartsTree::KeyLevel(const QString& key)
{
    return int(key.count(QLatin1String(Group1Marker)) + key.count(QLatin1String(Group2Marker)));
}

QStringList PartsTree::SplitKey(const QString& key)
{
    // The lookahead splits in front of a marker without consuming it, so each marker stays with
    // its piece and the joined pieces give the key again.
    static const QRegularExpression markers(QStringLiteral(R"((?=\\Group|\\Code))"));
    return key.split(markers);
}

// The key index and the nodes go before the unset groups they point into. The flag returns to
// true, so it turns false only when a custom order was given and failed.
void PartsTree::Clear()
{
    byKey.clear();
    top.clear();
    unsetGroups.clear();
    customOrderApplied = true;
}

void PartsTree::Build(
    const PartsOutlines* outlines, const QStringList& categoryOrders, const QStringList& customOrder)
{
    Clear();
    if (!outlines)
        return;
    BuildAggregate(*outlines, categoryOrders);
    // The custom order applies completely or not at all. A failed attempt leaves the nodes half
    // moved, so the tree is built a second time in its plain order.
    if (!customOrder.isEmpty() && !ApplyCustomOrder(customOrder)) {
        Clear();
        BuildAggregate(*outlines, categoryOrders);
        // Has to come after Clear, which sets the flag to true.
        customOrderApplied = false;
    }
    for (size_t i = 0; i < top.size(); ++i)
        Index(*top[i], int(i));
}

void PartsTree::BuildAggregate(const PartsOutlines& outlines, const QStringList& categoryOrders)
{
    std::vector<const PartsOutlineGroup2*> unset;
    for (const QString& category : categoryOrders) {
        const auto found = outlines.PartsOutlineCategories().find(category);
        if (found == outlines.PartsOutlineCategories().end())
            continue;
        const QString categoryKey = KeyName(category);
        for (const auto& group1 : found->second) {
            // Stays null for an unnamed first group, which gets no node; its named second groups
            // then move up to the top level with a key made from the category.
            PartsTreeNode* group1Node = nullptr;
            QString group1Key = categoryKey;
            if (!group1->Name().isEmpty()) {
                group1Key = categoryKey + QLatin1String(Group1Marker) + KeyName(group1->Name());
                auto node = makeNode(Kinds::Group1, group1Key, withCount(group1->Name(), group1->Count()));
                node->Group1 = group1.get();
                group1Node = &append(top, nullptr, std::move(node));
            }
            Nodes& level = group1Node ? group1Node->Children : top;
            for (const auto& group2 : group1->PartsOutlineGroups()) {
                if (!group2->Name().isEmpty()) {
                    const QString key = group1Key + QLatin1String(Group2Marker) + KeyName(group2->Name());
                    auto node = makeNode(Kinds::Group2, key, withCount(group2->Name(), group2->Count()));
                    node->Group2 = group2.get();
                    PartsTreeNode& added = append(level, group1Node, std::move(node));
                    for (const auto& code : group2->PartsOutlineCodes())
                        addCode(added.Children, &added, key, *code);
                } else if (group1Node) {
                    // An unnamed second group is skipped as a level, and its codes hang directly
                    // below the first group.
                    for (const auto& code : group2->PartsOutlineCodes())
                        addCode(level, group1Node, group1Key, *code);
                } else {
                    // Neither level has a name. These groups are gathered across all categories
                    // and become one collection at the end of the top level.
                    unset.push_back(group2.get());
                }
            }
        }
    }
    if (unset.empty())
        return;
    // Named codes keep their groups apart; the parts of unnamed codes are gathered into one.
    auto collection = std::make_unique<PartsOutlineGroup2>();
    PartsOutlineCode unnamed;
    for (const PartsOutlineGroup2* group : unset)
        for (const auto& code : group->PartsOutlineCodes()) {
            if (code->Name().isEmpty()) {
                for (const PartsOutlineItem& item : code->PartsOutlineItems())
                    unnamed.Add(item);
                continue;
            }
            // Add always appends, so codes of the same name from different groups stay separate
            // nodes. Their parts are copied with the numbers they already have.
            PartsOutlineCode& copy = collection->Add(code->Name());
            for (const PartsOutlineItem& item : code->PartsOutlineItems())
                copy.Add(item);
        }
    collection->Sort();
    if (unnamed.Count() > 0) {
        // Renumbers the gathered parts, since each source code counted from 1: two codes with [1]
        // and [2] each become [1] to [4].
        unnamed.Sort();
        // Added after the collection was sorted, which puts the unnamed code last. Its parts must
        // be complete before addCode stores pointers to them.
        PartsOutlineCode& last = collection->Add(QString());
        for (const PartsOutlineItem& item : unnamed.PartsOutlineItems())
            last.Add(item);
    }
    const QString key = QLatin1String(Group2Marker) + QLatin1String(UnsetName);
    auto node
        = makeNode(Kinds::UnsetCollection, key, withCount(QLatin1String(UnsetName), collection->Count()));
    node->Group2 = collection.get();
    PartsTreeNode& added = append(top, nullptr, std::move(node));
    for (const auto& code : collection->PartsOutlineCodes())
        addCode(added.Children, &added, key, *code);
    // Moving the owning pointer does not move the group, so the nodes made above keep pointing at
    // valid codes and parts.
    unsetGroups.push_back(std::move(collection));
}

bool PartsTree::ApplyCustomOrder(const QStringList& keys)
{
    qsizetype pos = 0;
    return applyLevel(top, nullptr, keys, pos, 1);
}

// Numbers the nodes of each list and enters them by key, parents before children. When several
// nodes share a key, the first in display order is the one found.
void PartsTree::Index(PartsTreeNode& node, int row)
{
    node.RowIndex = row;
    if (!byKey.contains(node.Key))
        byKey.insert(node.Key, &node);
    for (size_t i = 0; i < node.Children.size(); ++i)
        Index(*node.Children[i], int(i));
}

// Walks the codes in display order and returns the first part of the next one whose name equals
// the text, or null at the end; it does not wrap round. Passing the returned part as start with
// continuing set finds the next match. With codes A, B, A, the first call for A stops at the first
// code and the second call passes B and stops at the third.
PartsTreeNode* PartsTree::Search(const QString& code, const PartsTreeNode* start, bool continuing) const
{
    if (top.empty())
        return nullptr;
    // First and second groups are entered at their first child.
    auto enter = [](const PartsTreeNode* node) {
        // The two steps build on each other: a first group leads to its first child, and if that
        // is a second group, on to its first code.
        if (node->Kind == Kinds::Group1 && !node->Children.empty())
            node = node->Children.front().get();
        if ((node->Kind == Kinds::Group2 || node->Kind == Kinds::UnsetCollection) && !node->Children.empty())
            node = node->Children.front().get();
        return node;
    };
    auto siblings = [this](const PartsTreeNode* node) -> const Nodes& {
        return node->Parent ? node->Parent->Children : top;
    };
    auto next = [&](const PartsTreeNode* node) -> const PartsTreeNode* {
        // After the last sibling the walk climbs to the parent and tries the node behind it, until
        // no parent is left.
        for (; node; node = node->Parent) {
            const Nodes& list = siblings(node);
            if (size_t(node->Row()) + 1 < list.size())
                return list[size_t(node->Row()) + 1].get();
        }
        return nullptr;
    };
    // A code ends the walk as a match when its name is the text; anything else ends it too.
    enum class Check
    {
        Match,
        Stop,
        Go
    };
    auto check = [&](const PartsTreeNode* node) {
        // Once groups have been entered, a node that is not a code is, for instance, a group
        // without children, and the search ends there.
        if (node->Kind != Kinds::Code)
            return Check::Stop;
        return node->Code->Name() == code ? Check::Match : Check::Go;
    };
    auto result = [](const PartsTreeNode* node) -> PartsTreeNode* {
        return node->Children.empty() ? nullptr : node->Children.front().get();
    };

    const PartsTreeNode* node = continuing && start ? start : top.front().get();
    // Searches return a part, so a continued one first goes back to the code that holds it.
    if (node->Kind == Kinds::Item && node->Parent)
        node = node->Parent;
    // When a continued search starts at a group, entering it leads to a code not yet looked at,
    // which therefore has to be checked as well.
    const PartsTreeNode* entered = enter(node);
    // A fresh search looks at its first node too; a continuing one starts after the found code.
    if (entered != node || !continuing) {
        switch (check(entered)) {
        case Check::Match:
            return result(entered);
        case Check::Stop:
            return nullptr;
        case Check::Go:
            break;
        }
    }
    for (node = next(entered); node; node = next(node)) {
        node = enter(node);
        switch (check(node)) {
        case Check::Match:
            return result(node);
        case Check::Stop:
            return nullptr;
        case Check::Go:
            break;
        }
    }
    return nullptr;
}

} // namespace Tarnic::Shading
