/*
 * Runs a form that edits one shared SceneComment, with its capture image and the number of the
 * viewpoint it belongs to. SetSceneComment copies the comment into the widgets, and
 * GetSceneComment writes text, date and author back into the same object, so the owner calls it
 * after OK. Image changes go straight into the comment and set a flag instead. The viewpoint
 * number is held by the dialog: it is shown on each showing and taken from the combo box when
 * accept succeeds. The capture size choice is stored in the host's parameters, not in the comment.
 */
#include "scenes/panel/SceneCommentEditDialog.h"

#include "host/Host.h"
#include "scenes/Scene.h"
#include "scenes/SceneComment.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace Tarnic::Shading {

// The position in this list is the stored value, so the order must stay. Another entry also needs
// the 0 to 2 range in SetCaptureSizeType widened.
QStringList DropDownSceneCommentCaptureSize::Texts()
{
    return {QStringLiteral("800×600"), QStringLiteral("1600×1200"), QStringLiteral("2400×1800")};
}

int DropDownSceneCommentCaptureSize::Choose(QWidget* anchor, int current)
{
    QMenu menu(anchor);
    const QStringList texts = Texts();
    for (int i = 0; i < texts.size(); ++i) {
        QAction* action = menu.addAction(texts[i]);
        action->setCheckable(true);
        action->setChecked(i == current);
        action->setData(i);
    }
    // exec blocks until the menu closes and gives null when it is dismissed. The action belongs to
    // the local menu, so its number is read before returning.
    const QAction* chosen
        = menu.exec(anchor ? anchor->mapToGlobal(QPoint(0, anchor->height())) : QCursor::pos());
    return chosen ? chosen->data().toInt() : current;
}

// Without an installed host, or with a value outside 0 to 2, nothing is stored.
void SceneCommentEditDialog::SetCaptureSizeType(int value)
{
    if (Host::IsInstalled() && value >= 0 && value <= 2)
        Host::Current().Parameters().SetValue(QStringLiteral("SceneCaptureSizeType"), std::int32_t(value));
}

SceneCommentEditDialog::SceneCommentEditDialog(
    bool addMode, const QStringList& authors, int viewpointCount, QWidget* parent)
    : QDialog(parent)
    , textComment(new QPlainTextEdit(this))
    , dateTime(new QDateTimeEdit(this))
    , comboAuthor(new QComboBox(this))
    , comboViewpoint(new QComboBox(this))
    , image(new QLabel(this))
    , buttonUpdate(new QPushButton(tr("更新"), this))
    , buttonDelete(new QPushButton(tr("削除"), this))
    , buttonCaptureSize(new QToolButton(this))
{
    setWindowTitle(addMode ? tr("Add of the comment") : tr("コメントの編集"));
    dateTime->setDisplayFormat(Scene::GetDisplayDateFormat());
    dateTime->setCalendarPopup(true);
    dateTime->setDateTime(QDateTime::currentDateTime());
    comboAuthor->setEditable(true);
    comboAuthor->addItems(authors);
    // "Unset" takes index 0, which makes the combo index equal to the 1-based viewpoint number:
    // with 3 viewpoints, index 2 shows "2".
    comboViewpoint->addItem(tr("Unset"));
    for (int i = 1; i <= viewpointCount; ++i)
        comboViewpoint->addItem(QString::number(i));

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(tr("コメント"), textComment);
    form->addRow(tr("日時"), dateTime);
    form->addRow(tr("作成者"), comboAuthor);
    form->addRow(tr("ビューポイント"), comboViewpoint);
    layout->addLayout(form);
    auto* group = new QGroupBox(tr("キャプチャ"), this);
    auto* groupLayout = new QHBoxLayout(group);
    image->setFixedSize(160, 120);
    image->setFrameShape(QFrame::Box);
    image->setAlignment(Qt::AlignCenter);
    groupLayout->addWidget(image);
    auto* imageButtons = new QVBoxLayout;
    auto* updateRow = new QHBoxLayout;
    updateRow->addWidget(buttonUpdate);
    buttonCaptureSize->setArrowType(Qt::DownArrow);
    updateRow->addWidget(buttonCaptureSize);
    imageButtons->addLayout(updateRow);
    imageButtons->addWidget(buttonDelete);
    imageButtons->addStretch(1);
    groupLayout->addLayout(imageButtons);
    layout->addWidget(group);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("キャンセル"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    dateTime->installEventFilter(this);
    // The click is only passed on as a signal; the receiver takes the picture and hands it back
    // through UpdateThumnail.
    connect(buttonUpdate, &QPushButton::clicked, this, &SceneCommentEditDialog::UpdateThumnailButtonClick);
    connect(buttonDelete, &QPushButton::clicked, this, &SceneCommentEditDialog::DeleteThumnail);
    connect(buttonCaptureSize, &QToolButton::clicked, this, [this] {
        const int current = Host::IsInstalled()
            ? Host::Current().Parameters().GetInt32(QStringLiteral("SceneCaptureSizeType"), 0)
            : 0;
        // A dismissed menu returns current, so the same value is written back.
        SetCaptureSizeType(DropDownSceneCommentCaptureSize::Choose(buttonCaptureSize, current));
    });
    ShowImage();
}

// The widgets work with "\n" while the comment keeps "\r\n", so line ends are converted here and
// back in GetSceneComment. The replacement runs on a copy, leaving the comment's own text as it
// was.
void SceneCommentEditDialog::SetSceneComment(const std::shared_ptr<SceneComment>& value)
{
    comment = value;
    if (!comment)
        return;
    textComment->setPlainText(
        QString(comment->Comment).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // A missing or minimum date keeps the current time that the constructor put in.
    if (comment->Date.isValid() && comment->Date > Scene::GetMinimumDateTime())
        dateTime->setDateTime(comment->Date);
    comboAuthor->setCurrentText(comment->Author);
    ShowImage();
}

std::shared_ptr<SceneComment> SceneCommentEditDialog::GetSceneComment() const
{
    if (!comment)
        return nullptr;
    comment->Comment = textComment->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    comment->Date = dateTime->dateTime();
    comment->Author = comboAuthor->currentText().trimmed();
    return comment;
}

void SceneCommentEditDialog::SetViewpointIndexValue(int value)
{
    // The number is kept even when the list lacks it: with 3 viewpoints, 4 shows "Unset" but stays
    // stored until accept overwrites it with 0.
    viewpointIndexValue = value;
    // A number the list lacks shows as "Unset".
    comboViewpoint->setCurrentIndex(value >= 1 && value < comboViewpoint->count() ? value : 0);
}

// Applying the stored number again drops a combo choice left over from a cancelled showing.
void SceneCommentEditDialog::showEvent(QShowEvent* event)
{
    SetViewpointIndexValue(viewpointIndexValue);
    QDialog::showEvent(event);
}

void SceneCommentEditDialog::UpdateThumnail(const QImage& picture)
{
    if (!comment)
        return;
    comment->SetThumbnail(picture);
    // Tells the owner, through UpdateCommentThumnail, that the image was replaced or deleted; this
    // class does not set it back to false.
    updateCommentThumnail = true;
    ShowImage();
}

void SceneCommentEditDialog::DeleteThumnail()
{
    if (!comment)
        return;
    comment->SetThumbnail(QImage());
    updateCommentThumnail = true;
    ShowImage();
}

void SceneCommentEditDialog::ShowImage()
{
    const bool hasImage = comment && !comment->Thumbnail().isNull();
    // The picture is fitted into the label without distortion: 800×400 becomes 160×80.
    image->setPixmap(hasImage ? QPixmap::fromImage(comment->Thumbnail().scaled(
                         image->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation))
                              : QPixmap());
    buttonDelete->setEnabled(hasImage);
}

bool SceneCommentEditDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the date goes on to the author instead of closing the dialog.
    if (watched == dateTime && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            comboAuthor->setFocus();
            // Returning true ends the key press here, so it does not travel up to the dialog,
            // where Enter presses the default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// A text of nothing but white space keeps the dialog open, with a message when a host is
// installed. The viewpoint choice is stored after that check, so a refused OK leaves the old
// number.
void SceneCommentEditDialog::accept()
{
    if (textComment->toPlainText().trimmed().isEmpty()) {
        if (Host::IsInstalled())
            Host::Current().MessageBox().ShowError(tr("Please input comment."), windowTitle());
        textComment->setFocus();
        return;
    }
    viewpointIndexValue = comboViewpoint->currentIndex(); // 0: "Unset"
    QDialog::accept();
}

} // namespace Tarnic::Shading
