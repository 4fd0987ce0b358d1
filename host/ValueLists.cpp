/*
 * Keeps named tables of name-value pairs and looks them up first by list name, then by entry name.
 * Name lookups in a list go through IndexOfName, so when a name occurs twice the first entry wins.
 * TryGetNumberPair builds on TryGetValue to turn a value such as "297,420" into two numbers.
 * MakeBuiltIn fills one ValueLists through Set, and BuiltIn hands out that instance by const
 * reference.
 */
#include "host/ValueLists.h"

#include <utility>

namespace Tarnic::Tools {

ValueList::ValueList(QString name, std::vector<ValueListItem> items)
    : name(std::move(name))
    , items(std::move(items))
{ }

QStringList ValueList::Names() const
{
    QStringList names;
    names.reserve(Count());
    for (const ValueListItem& item : items)
        names.append(item.Name);
    return names;
}

QString ValueList::NameAt(int index) const
{
    // The range check comes before the cast to size_t, which would turn -1 into a huge index.
    return index >= 0 && index < Count() ? items[size_t(index)].Name : QString();
}

int ValueList::IndexOfName(const QString& itemName) const
{
    for (int i = 0; i < Count(); ++i)
        if (items[size_t(i)].Name == itemName)
            return i;
    return -1;
}

bool ValueList::TryGetValue(const QString& itemName, QString& value) const
{
    const int index = IndexOfName(itemName);
    if (index < 0)
        return false;
    value = items[size_t(index)].Value;
    return true;
}

QString ValueList::ValueOfName(const QString& itemName) const
{
    // Stays empty when TryGetValue fails, so a missing name and an entry with an empty value look
    // the same here. Call TryGetValue to tell them apart.
    QString value;
    TryGetValue(itemName, value);
    return value;
}

QString ValueList::NameOfValue(const QString& value) const
{
    for (const ValueListItem& item : items)
        if (item.Value == value)
            return item.Name;
    return {};
}

bool ValueList::TryGetNumberPair(const QString& itemName, double& first, double& second) const
{
    QString value;
    if (!TryGetValue(itemName, value))
        return false;
    // Splitting keeps empty parts: "1,,2" gives three and "45" gives one, so both are refused,
    // while "297,420" gives exactly two.
    const QStringList parts = value.split(QLatin1Char(','));
    if (parts.size() != 2)
        return false;
    bool firstOk = false, secondOk = false;
    const double a = parts[0].trimmed().toDouble(&firstOk);
    const double b = parts[1].trimmed().toDouble(&secondOk);
    if (!firstOk || !secondOk)
        return false;
    // Both numbers have parsed by now; assigning earlier could change first and then fail on
    // second.
    first = a;
    second = b;
    return true;
}

namespace {

// Names that are also their values (numeric drop-down lists).
ValueList NumberList(const QString& name, const QStringList& numbers)
{
    std::vector<ValueListItem> items;
    for (const QString& number : numbers)
        items.push_back({number, number});
    return ValueList(name, std::move(items));
}

ValueLists MakeBuiltIn()
{
    // The isometric elevation worked out: asin(1/sqrt 3) is about 35.2644 degrees, and with 90 as
    // level, looking down by that much gives 90 - 35.2644 = 54.7356.
    ValueLists lists;
    // Preset direction (the view heading negated) and elevation (0 looks down, 90 level, 180 up).
    // Isometric views look down by asin(1/sqrt 3), from the corner named.
    lists.Set(ValueList(QStringLiteral("View"),
        {
            {QStringLiteral("Top"), QStringLiteral("0,0")},
            {QStringLiteral("Bottom"), QStringLiteral("0,180")},
            {QStringLiteral("Front"), QStringLiteral("0,90")},
            {QStringLiteral("Back"), QStringLiteral("180,90")},
            {QStringLiteral("Left"), QStringLiteral("-90,90")},
            {QStringLiteral("Right"), QStringLiteral("90,90")},
            {QStringLiteral("SW Isometric"), QStringLiteral("-45,54.7356")},
            {QStringLiteral("SE Isometric"), QStringLiteral("45,54.7356")},
            {QStringLiteral("NE Isometric"), QStringLiteral("135,54.7356")},
            {QStringLiteral("NW Isometric"), QStringLiteral("-135,54.7356")},
        }));
    // Portrait width and height in millimetres.
    lists.Set(ValueList(QStringLiteral("Paper"),
        {
            {QStringLiteral("A0"), QStringLiteral("841,1189")},
            {QStringLiteral("A1"), QStringLiteral("594,841")},
            {QStringLiteral("A2"), QStringLiteral("420,594")},
            {QStringLiteral("A3"), QStringLiteral("297,420")},
            {QStringLiteral("A4"), QStringLiteral("210,297")},
            {QStringLiteral("A5"), QStringLiteral("148,210")},
            {QStringLiteral("B4"), QStringLiteral("257,364")},
            {QStringLiteral("B5"), QStringLiteral("182,257")},
            {QStringLiteral("Letter"), QStringLiteral("215.9,279.4")},
            {QStringLiteral("Legal"), QStringLiteral("215.9,355.6")},
            {QStringLiteral("Tabloid"), QStringLiteral("279.4,431.8")},
        }));
    // Display text of each BCF topic type, by type name.
    lists.Set(ValueList(QStringLiteral("BCFStatus"),
        {
            {QStringLiteral("Unknown"), QStringLiteral("Unknown")},
            {QStringLiteral("Error"), QStringLiteral("Error")},
            {QStringLiteral("Warning"), QStringLiteral("Warning")},
            {QStringLiteral("Information"), QStringLiteral("Info")},
        }));
    // Movie picture sizes in pixels.
    lists.Set(ValueList(QStringLiteral("AVIImageSize"),
        {
            {QStringLiteral("320×240"), QStringLiteral("320,240")},
            {QStringLiteral("640×480"), QStringLiteral("640,480")},
            {QStringLiteral("800×600"), QStringLiteral("800,600")},
            {QStringLiteral("1024×768"), QStringLiteral("1024,768")},
            {QStringLiteral("1280×720 (HD)"), QStringLiteral("1280,720")},
            {QStringLiteral("1920×1080 (Full HD)"), QStringLiteral("1920,1080")},
        }));
    // NumberList entries hold a single number, so TryGetNumberPair returns false for them; read
    // them with TryGetValue or ValueOfName.
    lists.Set(NumberList(
        QStringLiteral("PenWidthShadingMarkup"), {"0.1", "0.25", "0.5", "0.75", "1", "1.5", "2", "3", "5"}));
    lists.Set(NumberList(QStringLiteral("TextSizeShadingMarkup"),
        {"2", "2.5", "3", "3.5", "5", "7", "10", "12", "14", "20", "30"}));
    lists.Set(
        NumberList(QStringLiteral("Percent"), {"50", "60", "70", "80", "90", "100", "120", "150", "200"}));
    lists.Set(NumberList(QStringLiteral("ReviseAngle"), {"1", "5", "10", "15", "30", "45", "90"}));
    // Background gradation patterns with their angle in degrees.
    lists.Set(ValueList(QStringLiteral("ShadingGradation"),
        {
            {QStringLiteral("Vertical"), QStringLiteral("90")},
            {QStringLiteral("Horizontal"), QStringLiteral("0")},
            {QStringLiteral("Diagonal"), QStringLiteral("45")},
            {QStringLiteral("Reverse diagonal"), QStringLiteral("135")},
        }));
    return lists;
}

} // namespace

const ValueLists& ValueLists::BuiltIn()
{
    // A function-local static is built on the first call, and only once even when several threads
    // arrive together. Pointers to its lists stay valid until the program exits.
    static const ValueLists lists = MakeBuiltIn();
    return lists;
}

const ValueList* ValueLists::operator[](const QString& name) const
{
    // find adds nothing for an unknown name, unlike operator[] of std::map. The returned pointer
    // leads into the map: setting other lists leaves it valid, Set on the same name changes what
    // it points to, and Remove of that name leaves it dangling.
    const auto it = lists.find(name);
    return it == lists.end() ? nullptr : &it->second;
}

QStringList ValueLists::Names() const
{
    // The map is sorted by key, so the names come back in QString order, not in the order of the
    // Set calls.
    QStringList names;
    for (const auto& entry : lists)
        names.append(entry.first);
    return names;
}

void ValueLists::Set(ValueList list)
{
    // Name() returns a reference into list, so the name is copied out before list is moved. This
    // also keeps the map key equal to the stored list's own name.
    QString name = list.Name();
    lists.insert_or_assign(std::move(name), std::move(list));
}

bool ValueLists::Remove(const QString& name)
{
    return lists.erase(name) > 0;
}

} // namespace Tarnic::Tools
