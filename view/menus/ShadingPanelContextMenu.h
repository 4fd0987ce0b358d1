/*
 * Declares the entity menu of the 3D view as a set of controls with one result block. A caller
 * creates it, applies mode methods, calls SetDocument and then the fill methods, and connects to
 * the signals. When ViewButtonClick, ColorChanged or OpacityChanged arrives, it reads the matching
 * getters, which are set just before the signal. The Click, Choose and Toggle methods run the same
 * path as the controls, so code can drive the menu without a mouse.
 */
#pragma once

#include "view/menus/ContextMenuDrawing.h"
#include "view/menus/DropDownWindow.h"

#include <QString>

#include <cstdint>
#include <optional>

class QCheckBox;
class QDoubleSpinBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace Tarnic::Shading {

// Forward declarations are enough, since the header only handles pointers to these controls.
class ColorPalette;
class DisplayButton;
class OpacityList;

// The entity context menu of the 3D view, cut down for the operation buttons of a mode and for
// empty places. It only collects the user's choice and raises events; the view acts on them.
class ShadingPanelContextMenu : public DropDownWindow
{
    Q_OBJECT
public:
    // The values are tab positions and are also stored as the last open tab, so changing the order
    // changes what a stored number opens.
    enum class Tabs
    {
        Section = 0,
        Drawings = 1,
        Display = 2,
        HyperLinks = 3
    };

    // Needs no drawing, and works without an installed host, where the settings keep their
    // defaults.
    explicit ShadingPanelContextMenu(QWidget* parent = nullptr);

    // Layout modes; each hides part of the menu, which shrinks by what it hides.
    void SetNormalMode();
    // Includes SetNormalMode, as do the viewer, select and none-select modes, so the move-step box
    // is hidden in all of them.
    void SetExternalMode();
    void SetViewerMode();
    void SetMoveEntityMode();
    void SetSelectEntityMode();
    void SetNoneSelectMode();
    void HideEnterButton();
    void HideOperationButtons();
    void HideMeasureSetting();
    // Greys out Move, or the view presets, with the reason as their tooltip.
    void DisableMove(const QString& why);
    void DisableViewPresets(const QString& why);

    // Filling from the host drawing (Document) for an entity.
    ContextMenuDrawing* Document() const { return document; }
    // Also enables Undo and Redo by what the drawing can undo.
    void SetDocument(ContextMenuDrawing* value);
    // Each fill method replaces what an earlier call showed, and reads from the drawing set at
    // that time; call them again after changing the document.
    void SetHyperLinks(const MenuEntity& entity);
    void SetDrawingList(const MenuEntity& entity);
    void SetColorAndOpacity(const MenuEntity& entity);

    // Results.
    QString ViewName() const { return viewName; }
    // Belongs to ViewName(): both are set together when a preset is chosen.
    bool IsLookUp() const { return isLookUp; }
    // True when Color() is meant for the layer, false when it is meant for the entity.
    bool IsLayerColorChanged() const { return isLayerColorChanged; }
    uint32_t Color() const { return color; }
    // True when Opacity() is meant for the layer group, false when it is meant for the layer.
    bool IsLayerGroupOpacityChanged() const { return isLayerGroupOpacityChanged; }
    int16_t Opacity() const { return opacity; }

    bool EnabledEnterButton() const;
    void SetEnabledEnterButton(bool value);
    bool EnabledBackButton() const;
    void SetEnabledBackButton(bool value);
    bool EnabledCutDeleteAllButton() const;
    void SetEnabledCutDeleteAllButton(bool value);

    // What the user can do, as the controls do it.
    void ClickViewPreset(int index);
    // Takes a row of the list last filled by SetHyperLinks; a row outside it is ignored and the
    // menu stays open.
    void ChooseHyperLink(int row);
    void ChooseViewport(const QString& viewportID);
    void ChooseColor(uint32_t value);
    void ChooseLayerColorMode(bool layer);
    void ToggleDisplay(bool group);
    // Takes a position in the opacity list, not an opacity; a negative index is ignored.
    void ChooseOpacity(bool group, int index);

    // The controls, for the view and tests.
    QTabWidget* TabControl() const { return tabs; }
    QTreeWidget* DrawingTree() const { return drawingTree; }
    QTreeWidget* HyperLinkList() const { return hyperLinkList; }
    ColorPalette* Palette() const { return palette; }
    OpacityList* LayerOpacityList() const { return layerOpacity; }
    OpacityList* GroupOpacityList() const { return groupOpacity; }
    DisplayButton* LayerDisplayButton() const { return layerDisplay; }
    DisplayButton* GroupDisplayButton() const { return groupDisplay; }
    QWidget* DisplayPage() const { return displayPage; }
    QCheckBox* MeasureCheckBox() const { return checkMeasure; }
    QDoubleSpinBox* MoveStepBox() const { return boxMoveStep; }
    // Null when no button has this text.
    QPushButton* Button(const QString& text) const;

    // Keys of the drawing tree's expansion in the drawing's parameters.
    static QString GroupKey(const QString& text);
    static QString LayoutKey(const QString& id);

signals:
    // Apart from ColorChanged, OpacityChanged and ViewButtonClick, these carry no result to read.
    // LayerCutButtonClick and HyperLinkSettingButtonClick arrive when the menu has already closed,
    // the others while it is still open.
    void EnterButtonClick();
    void BackButtonClick();
    void EndButtonClick();
    void PropertyButtonClick();
    void MoveButtonClick();
    void ViewButtonClick();
    void HyperLinkSettingButtonClick();
    void CutButtonClick();
    void AllCutButtonClick();
    void LayerCutButtonClick();
    void CutDeleteAllButtonClick();
    void ColorChanged();
    void OpacityChanged();

protected:
    void OnClosing() override;

private:
    // event must be one of the signals above, because Raise emits it through the pointer.
    QPushButton* AddButton(QLayout* layout, const QString& text, void (ShadingPanelContextMenu::*event)(),
        bool closeFirst = false);
    QWidget* BuildSectionPage();
    QWidget* BuildDrawingsPage();
    QWidget* BuildDisplayPage();
    QWidget* BuildHyperLinksPage();
    void Raise(void (ShadingPanelContextMenu::*event)(), bool closeFirst);
    void TabChanged(int index);
    void UpdatePaletteZero();
    void StoreTreeExpansion();
    void Shrink();

    // Not owned, and null until SetDocument; every use checks for that.
    ContextMenuDrawing* document = nullptr;
    QString viewName;
    bool isLookUp = false;
    bool isLayerColorChanged = false;
    uint32_t color = 0;
    bool isLayerGroupOpacityChanged = false;
    int16_t opacity = 0;
    // False once a mode has hidden the move-step panel. Kept as a flag of its own, because a
    // widget's visibility also depends on whether its window is shown.
    bool moveStepShown = true;
    // Empty when there is no drawing or the drawing has no values for the entity.
    std::optional<EntityColorOpacity> colors;
    // Runs parallel to the rows of hyperLinkList.
    Drawing::HyperLinks hyperLinks;

    // The widgets below belong to the Qt parent tree and are deleted with the menu, so these
    // pointers are never freed by hand.
    QWidget* topPanel = nullptr;
    QWidget* middlePanel = nullptr;
    QHBoxLayout* commandRow = nullptr;
    QHBoxLayout* presetRow = nullptr;
    // Holds the preset buttons and look-up, and in none-select mode Undo and Redo as well.
    QWidget* presetBar = nullptr;
    QPushButton* buttonEnter = nullptr;
    QPushButton* buttonMove = nullptr;
    QPushButton* buttonProperty = nullptr;
    QPushButton* buttonUndo = nullptr;
    QPushButton* buttonRedo = nullptr;
    QPushButton* buttonLookUp = nullptr;
    QTabWidget* tabs = nullptr;
    QFrame* sectionSeparator = nullptr;
    QFrame* colorSeparator = nullptr;
    QPushButton* buttonCutDeleteAll = nullptr;
    QTreeWidget* drawingTree = nullptr;
    QLabel* noDrawings = nullptr;
    QWidget* displayPage = nullptr;
    QWidget* colorPanel = nullptr;
    QRadioButton* radioLayerColor = nullptr;
    QRadioButton* radioEntityColor = nullptr;
    ColorPalette* palette = nullptr;
    DisplayButton* layerDisplay = nullptr;
    DisplayButton* groupDisplay = nullptr;
    OpacityList* layerOpacity = nullptr;
    OpacityList* groupOpacity = nullptr;
    QLabel* layerName = nullptr;
    QLabel* groupName = nullptr;
    QTreeWidget* hyperLinkList = nullptr;
    QLabel* noHyperLinks = nullptr;
    QPushButton* buttonHyperLinkSetting = nullptr;
    QWidget* moveStepPanel = nullptr;
    QDoubleSpinBox* boxMoveStep = nullptr;
    QWidget* bottomPanel = nullptr;
    QPushButton* buttonBack = nullptr;
    QPushButton* buttonEnd = nullptr;
    QFrame* measureSeparator = nullptr;
    QCheckBox* checkMeasure = nullptr;
};

} // namespace Tarnic::Shading
