#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace Tarnic::Tools {

struct ValueListItem
{
    QString Name; // shown to the user
    QString Value; // what the caller reads, e.g. "210,297"
};

// One named list of name-value pairs in display order. Names and values compare exactly.
class ValueList
{
public:
    ValueList() = default;
    ValueList(QString name, std::vector<ValueListItem> items);

    const QString& Name() const { return name; }
    const std::vector<ValueListItem>& Items() const { return items; }
    int Count() const { return int(items.size()); }
    QStringList Names() const;

    // The name at a display position; empty text when out of range.
    QString NameAt(int index) const;
    int IndexOfName(const QString& name) const; // -1 when missing
    bool Contains(const QString& name) const { return IndexOfName(name) >= 0; }

    // False, leaving value untouched, when the name is missing.
    bool TryGetValue(const QString& name, QString& value) const;
    QString ValueOfName(const QString& name) const; // empty text when missing
    QString NameOfValue(const QString& value) const; // the first name with that value; empty when none

    // Reads a value made of two comma-separated numbers ("direction,elevation", "width,height").
    // False, leaving both untouched, when the name is missing or the value is not exactly two numbers.
    bool TryGetNumberPair(const QString& name, double& first, double& second) const;

private:
    QString name;
    std::vector<ValueListItem> items;
};

// The host's value lists by name.
class ValueLists
{
public:
    ValueLists() = default;

    // The lists the module asks for, with the host's built-in contents:
    // "View" (preset "direction,elevation"), "Paper" ("width,height" in mm), "BCFStatus" (display text of
    // each topic type name), "AVIImageSize" ("width,height" in pixels), "PenWidthShadingMarkup",
    // "TextSizeShadingMarkup", "Percent", "ReviseAngle" and "ShadingGradation" (pattern angle in degrees).
    // One shared, unchanging instance; copy it to change lists.
    static const ValueLists& BuiltIn();

    // The list of that name, or null when there is none.
    const ValueList* operator[](const QString& name) const;
    const ValueList* Find(const QString& name) const { return (*this)[name]; }
    QStringList Names() const;

    void Set(ValueList list); // adds or replaces the list of the same name
    bool Remove(const QString& name);

private:
    std::map<QString, ValueList> lists;
};

} // namespace Tarnic::Tools
