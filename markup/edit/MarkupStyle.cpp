/*
 * Loads and stores the style of one markup tool in a settings store. Both directions run through
 * Fields, which picks the keys that belong to the given mode and hands each key with its field to
 * a visitor; the visitor of Read fills the field from the store, that of Write puts the field into
 * it. Because one list drives both, a key added there is read and written alike. Fields the mode
 * does not list keep their defaults on Read and are left out on Write.
 */
#include "markup/edit/MarkupStyle.h"

#include "host/SettingsProvider.h"

#include <type_traits>

namespace Tarnic::Shading {

namespace {

QString key(const char* name)
{
    return QStringLiteral("ShadingMarkup.") + QLatin1String(name);
}

// One table of (key, field) pairs serves reading and writing alike.
template <class Store, class Style, class Visit>
void Fields(Store& store, Style& s, MarkupMode mode, Visit visit)
{
    // Measure borrows the text fields but has its own keys, and its one arrow setting lands in
    // StartArrow. The early return keeps the lists below from running too, so a font written for
    // Measure leaves the one of the Text tool as it was.
    if (mode == MarkupMode::Measure) {
        visit("MeasureColor", s.TextColor);
        visit("MeasureBackColor", s.TextBackColor);
        visit("MeasurePenWidth", s.TextPenWidth);
        visit("MeasureArrow", s.StartArrow);
        visit("MeasureArrowLength", s.ArrowLength);
        visit("MeasureArrowWidth", s.ArrowWidth);
        visit("MeasureArrowDiameter", s.ArrowDiameter);
        visit("MeasureFontName", s.FontName);
        visit("MeasureFontSize", s.FontSize);
        visit("MeasureFontRatio", s.FontRatio);
        visit("MeasureFontBold", s.FontBold);
        visit("MeasureFontItalic", s.FontItalic);
        visit("MeasureFillMode", s.TextFillMode);
        visit("MeasureDecoration", s.TextDecoration);
        return;
    }
    // These three modes share most of their keys, so a font written for Text is also the one
    // LineText reads next.
    if (mode == MarkupMode::Text || mode == MarkupMode::LineText || mode == MarkupMode::Spuit) {
        visit("MarkupText", s.MarkupText);
        visit("FontName", s.FontName);
        visit("FontBold", s.FontBold);
        visit("FontItalic", s.FontItalic);
        visit("FontSize", s.FontSize);
        visit("FontRatio", s.FontRatio);
        visit("TextAlignment", s.TextAlignment);
        visit("TextColor", s.TextColor);
        visit("TextBackColor", s.TextBackColor);
        visit("TextFillMode", s.TextFillMode);
        visit("TextPenWidth", s.TextPenWidth);
        // One field, two keys: a TextDecoration of 2 written for LineText goes to TextDecoration2,
        // while Text goes on reading TextDecoration1.
        if (mode == MarkupMode::LineText) {
            visit("TextDecoration2", s.TextDecoration);
            visit("TextArrow", s.TextArrow);
            visit("TextArrowLength", s.TextArrowLength);
            visit("TextArrowWidth", s.TextArrowWidth);
            visit("TextArrowDiameter", s.TextArrowDiameter);
            visit("Revise", s.Revise);
            visit("ReviseAngle", s.ReviseAngle);
            visit("ReviseMode", s.ReviseMode);
        } else {
            visit("TextDecoration1", s.TextDecoration);
        }
        return;
    }
    visit("PenColor", s.PenColor);
    visit("PenBackColor", s.PenBackColor);
    visit("PenWidth", s.PenWidth);
    // The same three keys serve LineText above, so a snap angle written for one of these tools
    // applies to all four.
    if (mode == MarkupMode::Line || mode == MarkupMode::Arrow || mode == MarkupMode::LargeArrow) {
        visit("Revise", s.Revise);
        visit("ReviseAngle", s.ReviseAngle);
        visit("ReviseMode", s.ReviseMode);
    }
    if (mode == MarkupMode::Arrow) {
        visit("StartArrow", s.StartArrow);
        visit("EndArrow", s.EndArrow);
        visit("ArrowLength", s.ArrowLength);
        visit("ArrowWidth", s.ArrowWidth);
        visit("ArrowDiameter", s.ArrowDiameter);
    }
    if (mode == MarkupMode::LargeArrow || mode == MarkupMode::Ellipse || mode == MarkupMode::Rectangle
        || mode == MarkupMode::RoundedRectangle || mode == MarkupMode::Cloud)
        visit("FillMode", s.FillMode);
    if (mode == MarkupMode::LargeArrow) {
        visit("LargeArrowLength", s.LargeArrowLength);
        visit("LargeArrowWidth", s.LargeArrowWidth);
        visit("LargeArrowLineWidth", s.LargeArrowLineWidth);
    }
    if (mode == MarkupMode::RoundedRectangle)
        visit("RoundedRadius", s.RoundedRadius);
    if (mode == MarkupMode::Cloud)
        visit("CloudSize", s.CloudSize);
    (void)store;
}

} // namespace

MarkupStyle MarkupStyle::Read(const Application::SettingsProvider& store, MarkupMode mode)
{
    MarkupStyle style;
    // The field still holds its default when it is passed along with the key, which gives the
    // getter its fallback. The getter is chosen by the field's type at compile time; a type not
    // named here ends up in GetString.
    Fields(store, style, mode, [&store](const char* name, auto& field) {
        using T = std::decay_t<decltype(field)>;
        const QString k = key(name);
        if constexpr (std::is_same_v<T, bool>)
            field = store.GetBoolean(k, field);
        else if constexpr (std::is_same_v<T, int>)
            field = store.GetInt32(k, field);
        else if constexpr (std::is_same_v<T, std::uint32_t>)
            field = store.GetUInt32(k, field);
        else if constexpr (std::is_same_v<T, float>)
            field = store.GetSingle(k, field);
        else
            field = store.GetString(k, field);
    });
    return style;
}

void MarkupStyle::Write(Application::SettingsProvider& store, MarkupMode mode) const
{
    // Fields takes the style by non-const reference because Read fills it, so a const Write has to
    // hand over a copy.
    MarkupStyle copy = *this;
    Fields(store, copy, mode, [&store](const char* name, auto& field) { store.SetValue(key(name), field); });
}

} // namespace Tarnic::Shading
