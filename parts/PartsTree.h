#pragma once

#include "parts/PartsOutline.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace Tarnic::Shading {

// One node of the parts tree: a named first or second group, the collection of unnamed second
// groups, a part code or a part. Its key names it across rebuilds; its text shows the count.
struct PartsTreeNode
{
    enum class Kinds
    {
        Group1,
        Group2,
        UnsetCollection,
        Code,
        Item
    };

    Kinds Kind = Kinds::Code;
    QString Key;
    QString Text;
    // The model object; only the one of the node's kind is set.
    const PartsOutlineGroup1* Group1 = nullptr;
    const PartsOutlineGroup2* Group2 = nullptr;
    const PartsOutlineCode* Code = nullptr;
    const PartsOutlineItem* Item = nullptr;
    PartsTreeNode* Parent = nullptr;
    std::vector<std::unique_ptr<PartsTreeNode>> Children;

    bool IsGroup() const
    {
        return Kind == Kinds::Group1 || Kind == Kinds::Group2 || Kind == Kinds::UnsetCollection;
    }
    const void* Tag() const;
    // Position among its siblings (the tree's top nodes for a node without parent).
    int Row() const { return RowIndex; }
    int RowIndex = 0;
    // The parts below the node (the part itself for a part), in tree order.
    std::vector<const PartsOutlineItem*> Items() const;
    int PartCount() const;
};

// The parts outline arranged for display: category by category in the host's order, first
// groups, second groups, codes and parts, unnamed second groups gathered into one collection,
// then the user's custom order when it still fits.
class PartsTree
{
public:
    using Nodes = std::vector<std::unique_ptr<PartsTreeNode>>;

    static constexpr const char* Group1Marker = "\\Group1:";
    static constexpr const char* Group2Marker = "\\Group2:";
    static constexpr const char* CodeMarker = "\\Code:";
    static constexpr const char* UnsetName = "Unset";

    // Builds in aggregate order and applies the custom order; one that does not fit is dropped.
    void Build(const PartsOutlines* outlines, const QStringList& categoryOrders,
        const QStringList& customOrder = {});
    void Clear();
    // Whether the last build took the custom order (an empty one counts as taken).
    bool CustomOrderApplied() const { return customOrderApplied; }

    const Nodes& TopNodes() const { return top; }
    bool IsEmpty() const { return top.empty(); }
    // The first node of that key; null when none.
    PartsTreeNode* Find(const QString& key) const { return byKey.value(key, nullptr); }
    int NodeCount() const { return int(byKey.size()); }

    // The part node that a search from start (null: the first top node) finds for the code
    // text; continuing searches begin after start. Null when not found.
    PartsTreeNode* Search(const QString& code, const PartsTreeNode* start, bool continuing) const;

    static QString ItemKey(uint32_t externalID, uint32_t entityID);
    // A name as it goes into a key: a backslash becomes "\x5C", so no name can hold a marker.
    static QString KeyName(const QString& name);
    // The number of first- and second-group markers in the key.
    static int KeyLevel(const QString& key);
    // The key cut before each group and code marker.
    static QStringList SplitKey(const QString& key);

private:
    void BuildAggregate(const PartsOutlines& outlines, const QStringList& categoryOrders);
    bool ApplyCustomOrder(const QStringList& keys);
    void Index(PartsTreeNode& node, int row);

    Nodes top;
    // The collections' groups are made here; the outline's own objects belong to the host.
    std::vector<std::unique_ptr<PartsOutlineGroup2>> unsetGroups;
    QHash<QString, PartsTreeNode*> byKey;
    bool customOrderApplied = true;
};

} // namespace Tarnic::Shading
