/*
 * Offers the markup tools as a grid of exclusive buttons, with undo, redo, OK and Cancel below. A
 * choice by click or by name ends in ButtonClicked, which stops the work in progress, records the
 * mode and reports it through ChangeMode. The strip holds no markup itself: it acts through
 * callbacks such as Undo, Layer and Finish, which may be left unset. StartMarkup restores the last
 * mode from the host's parameters, and EndMarkup saves it there.
 */
#include "markup/view/MarkupToolStrip.h"

#include "host/Host.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace Tarnic::Shading {

namespace {

struct Tool
{
    MarkupMode Mode;
    const char* Name; // as ToMarkupMode names it
    const char* Text;
};

// The order here is the order on screen, three to a row: Measure has index 3 and opens the second
// row. ToMarkupMode looks tools up by Name, which also forms the button's object name, so renaming
// one breaks callers that use the string.
const Tool tools[] = {{MarkupMode::Select, "Select", QT_TRANSLATE_NOOP("MarkupToolStrip", "選択")},
    {MarkupMode::Text, "Text", QT_TRANSLATE_NOOP("MarkupToolStrip", "文字")},
    {MarkupMode::LineText, "LineText", QT_TRANSLATE_NOOP("MarkupToolStrip", "引出線文字")},
    {MarkupMode::Measure, "Measure", QT_TRANSLATE_NOOP("MarkupToolStrip", "寸法")},
    {MarkupMode::Line, "Line", QT_TRANSLATE_NOOP("MarkupToolStrip", "線")},
    {MarkupMode::Arrow, "Arrow", QT_TRANSLATE_NOOP("MarkupToolStrip", "矢印")},
    {MarkupMode::LargeArrow, "LargeArrow", QT_TRANSLATE_NOOP("MarkupToolStrip", "太矢印")},
    {MarkupMode::Ellipse, "Ellipse", QT_TRANSLATE_NOOP("MarkupToolStrip", "楕円")},
    {MarkupMode::Rectangle, "Rectangle", QT_TRANSLATE_NOOP("MarkupToolStrip", "矩形")},
    {MarkupMode::RoundedRectangle, "RoundedRectangle", QT_TRANSLATE_NOOP("MarkupToolStrip", "角丸矩形")},
    {MarkupMode::Cloud, "Cloud", QT_TRANSLATE_NOOP("MarkupToolStrip", "雲マーク")}};

const QString modeKey = QStringLiteral("ShadingMarkup.MarkupMode");

} // namespace

MarkupToolStrip::MarkupToolStrip(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("markupToolStrip"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QCoreApplication::translate("MarkupToolStrip", "注記"), this));
    auto* grid = new QGridLayout;
    group = new QButtonGroup(this);
    // Checking one button releases the others, also when setChecked is called from code.
    group->setExclusive(true);
    int index = 0;
    for (const Tool& tool : tools) {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("markupTool") + QLatin1String(tool.Name));
        button->setText(QCoreApplication::translate("MarkupToolStrip", tool.Text));
        button->setCheckable(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        group->addButton(button);
        buttons[tool.Mode] = button;
        const MarkupMode mode = tool.Mode;
        // The clicked signal comes from the user only, not from setChecked, so ButtonClicked can
        // check the button without calling itself again. Clicking the tool already chosen still
        // restarts it.
        connect(button, &QToolButton::clicked, this, [this, mode] { ButtonClicked(mode); });
        grid->addWidget(button, index / 3, index % 3);
        ++index;
    }
    layout->addLayout(grid);
    auto* history = new QHBoxLayout;
    buttonUndo = new QPushButton(QCoreApplication::translate("MarkupToolStrip", "元に戻す"), this);
    buttonUndo->setObjectName(QStringLiteral("markupUndo"));
    buttonRedo = new QPushButton(QCoreApplication::translate("MarkupToolStrip", "やり直し"), this);
    buttonRedo->setObjectName(QStringLiteral("markupRedo"));
    history->addWidget(buttonUndo);
    history->addWidget(buttonRedo);
    layout->addLayout(history);
    // The callback is looked up at the click, so the owner may set it after construction. The
    // handler doesn't refresh the two buttons itself.
    connect(buttonUndo, &QPushButton::clicked, this, [this] {
        if (Undo)
            Undo();
    });
    connect(buttonRedo, &QPushButton::clicked, this, [this] {
        if (Redo)
            Redo();
    });
    layout->addStretch(1);
    auto* finish = new QHBoxLayout;
    buttonOK = new QPushButton(QCoreApplication::translate("MarkupToolStrip", "OK"), this);
    buttonOK->setObjectName(QStringLiteral("markupOK"));
    buttonCancel = new QPushButton(QCoreApplication::translate("MarkupToolStrip", "キャンセル"), this);
    buttonCancel->setObjectName(QStringLiteral("markupCancel"));
    finish->addStretch(1);
    finish->addWidget(buttonOK);
    finish->addWidget(buttonCancel);
    layout->addLayout(finish);
    connect(buttonOK, &QPushButton::clicked, this, [this] { FinishClicked(true); });
    connect(buttonCancel, &QPushButton::clicked, this, [this] { FinishClicked(false); });
    // Needs both history buttons to exist. While no Layer is set, both start out disabled.
    UpdateUndoRedoButton();
}

QAbstractButton* MarkupToolStrip::ModeButton(MarkupMode value) const
{
    const auto found = buttons.find(value);
    return found == buttons.end() ? nullptr : found->second;
}

// Reads the stored style anew at each call, so a change in the parameters shows at once. Without a
// host the built-in defaults apply.
MarkupStyle MarkupToolStrip::Style(MarkupMode value) const
{
    if (!Host::IsInstalled())
        return {};
    return MarkupStyle::Read(Host::Current().Parameters(), value);
}

// The comparison is exact and case-sensitive, and an unknown name leaves the current mode as it
// is.
void MarkupToolStrip::ToMarkupMode(const QString& name)
{
    for (const Tool& tool : tools)
        if (name == QLatin1String(tool.Name)) {
            ButtonClicked(tool.Mode);
            return;
        }
}

void MarkupToolStrip::ButtonClicked(MarkupMode clicked)
{
    // Comes before the change, so the unfinished item is cancelled while the strip still holds the
    // mode it was begun in.
    if (CancelInProgress)
        CancelInProgress();
    mode = clicked;
    if (QAbstractButton* button = ModeButton(clicked))
        button->setChecked(true);
    if (ChangeMode)
        ChangeMode(clicked, true);
}

// Takes the state from the layer on request and isn't told of changes, so it has to be called
// after anything that alters the history.
void MarkupToolStrip::UpdateUndoRedoButton()
{
    const MarkupItems* layer = Layer ? Layer() : nullptr;
    buttonUndo->setEnabled(layer && layer->UndoCount() > 0);
    buttonRedo->setEnabled(layer && layer->RedoCount() > 0);
}

// Restores the mode and its button but doesn't call ChangeMode, so the caller has to put the tool
// itself into that mode.
void MarkupToolStrip::StartMarkup()
{
    mode = Host::IsInstalled() ? Host::Current().Parameters().GetEnum(modeKey, MarkupMode::Text)
                               : MarkupMode::Text;
    // A stored mode may have no button here, as Spuit has none. Text is in the table, so after
    // this fallback ModeButton can't return null.
    if (!ModeButton(mode))
        mode = MarkupMode::Text;
    ModeButton(mode)->setChecked(true);
    UpdateUndoRedoButton();
}

void MarkupToolStrip::EndMarkup()
{
    if (Host::IsInstalled() && ModeButton(mode))
        Host::Current().Parameters().SetValue(modeKey, mode);
}

void MarkupToolStrip::FinishClicked(bool flush)
{
    // Drawing blocks OK and Cancel alike. The click is dropped after the warning, not kept for
    // later, so the user has to press the button again.
    if (IsRendering && IsRendering()) {
        Host::Current().MessageBox().ShowWarning(
            QCoreApplication::translate("MarkupToolStrip", CannotFinishWhileDrawing),
            QCoreApplication::translate("MarkupToolStrip", "Editing of scene"));
        return;
    }
    if (Finish)
        Finish(flush);
}

} // namespace Tarnic::Shading
