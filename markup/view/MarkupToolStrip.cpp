#include "markup/view/MarkupToolStrip.h"

#include "host/Host.h"

#include <QButtonGroup>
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

const Tool tools[] = {{MarkupMode::Select, "Select", "選択"}, {MarkupMode::Text, "Text", "文字"},
    {MarkupMode::LineText, "LineText", "引出線文字"}, {MarkupMode::Measure, "Measure", "寸法"},
    {MarkupMode::Line, "Line", "線"}, {MarkupMode::Arrow, "Arrow", "矢印"},
    {MarkupMode::LargeArrow, "LargeArrow", "太矢印"}, {MarkupMode::Ellipse, "Ellipse", "楕円"},
    {MarkupMode::Rectangle, "Rectangle", "矩形"},
    {MarkupMode::RoundedRectangle, "RoundedRectangle", "角丸矩形"}, {MarkupMode::Cloud, "Cloud", "雲マーク"}};

const QString modeKey = QStringLiteral("ShadingMarkup.MarkupMode");

} // namespace

MarkupToolStrip::MarkupToolStrip(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("markupToolStrip"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("注記"), this));
    auto* grid = new QGridLayout;
    group = new QButtonGroup(this);
    group->setExclusive(true);
    int index = 0;
    for (const Tool& tool : tools) {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("button") + QLatin1String(tool.Name));
        button->setText(tr(tool.Text));
        button->setCheckable(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        group->addButton(button);
        buttons[tool.Mode] = button;
        const MarkupMode mode = tool.Mode;
        connect(button, &QToolButton::clicked, this, [this, mode] { ButtonClicked(mode); });
        grid->addWidget(button, index / 3, index % 3);
        ++index;
    }
    layout->addLayout(grid);
    auto* history = new QHBoxLayout;
    buttonUndo = new QPushButton(tr("元に戻す"), this);
    buttonUndo->setObjectName(QStringLiteral("buttonUndo"));
    buttonRedo = new QPushButton(tr("やり直し"), this);
    buttonRedo->setObjectName(QStringLiteral("buttonRedo"));
    history->addWidget(buttonUndo);
    history->addWidget(buttonRedo);
    layout->addLayout(history);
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
    buttonOK = new QPushButton(tr("OK"), this);
    buttonOK->setObjectName(QStringLiteral("buttonOK"));
    buttonCancel = new QPushButton(tr("キャンセル"), this);
    buttonCancel->setObjectName(QStringLiteral("buttonCancel"));
    finish->addStretch(1);
    finish->addWidget(buttonOK);
    finish->addWidget(buttonCancel);
    layout->addLayout(finish);
    connect(buttonOK, &QPushButton::clicked, this, [this] { FinishClicked(true); });
    connect(buttonCancel, &QPushButton::clicked, this, [this] { FinishClicked(false); });
    UpdateUndoRedoButton();
}

QAbstractButton* MarkupToolStrip::ModeButton(MarkupMode value) const
{
    const auto found = buttons.find(value);
    return found == buttons.end() ? nullptr : found->second;
}

MarkupStyle MarkupToolStrip::Style(MarkupMode value) const
{
    if (!Host::IsInstalled())
        return {};
    return MarkupStyle::Read(Host::Current().Parameters(), value);
}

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
    if (CancelInProgress)
        CancelInProgress();
    mode = clicked;
    if (QAbstractButton* button = ModeButton(clicked))
        button->setChecked(true);
    if (ChangeMode)
        ChangeMode(clicked, true);
}

void MarkupToolStrip::UpdateUndoRedoButton()
{
    const MarkupItems* layer = Layer ? Layer() : nullptr;
    buttonUndo->setEnabled(layer && layer->UndoCount() > 0);
    buttonRedo->setEnabled(layer && layer->RedoCount() > 0);
}

void MarkupToolStrip::StartMarkup()
{
    mode = Host::IsInstalled() ? Host::Current().Parameters().GetEnum(modeKey, MarkupMode::Text)
                               : MarkupMode::Text;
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
    if (IsRendering && IsRendering()) {
        Host::Current().MessageBox().ShowWarning(tr(CannotFinishWhileDrawing), tr("Editing of scene"));
        return;
    }
    if (Finish)
        Finish(flush);
}

} // namespace Tarnic::Shading
