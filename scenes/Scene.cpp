/*
 * Implements a scene's defaults, copying, comparison and panel text. Guid() and Date() replace
 * missing values when read and store the result in mutable fields, so even a const read can change
 * the scene. Clone() relies on Copy(), so a new field has to be added there to reach clones, and
 * in Equals() to count in comparisons.
 */
#include "scenes/Scene.h"

#include "host/Guid.h"
#include "host/Host.h"
#include "scenes/ShadingSceneListDetail.h"

#include <QLocale>

#include <algorithm>

namespace Tarnic::Shading {

Scene::Scene()
    : guid(Tools::Guid::NewGuid())
    , date(QDateTime::currentDateTime())
{ }

Scene::~Scene() = default;

QString Scene::TabName() const
{
    return tabName.isEmpty() ? DefaultTabName : tabName;
}

void Scene::SetTabName(const QString& value)
{
    const QString trimmed = value.trimmed();
    tabName = trimmed.isEmpty() ? DefaultTabName : trimmed;
}

QString Scene::Guid() const
{
    // The new GUID is stored, so later calls return the same one.
    if (guid.isEmpty())
        guid = Tools::Guid::NewGuid();
    return guid;
}

void Scene::SetGuid(const QString& value)
{
    guid = value.isEmpty() ? Tools::Guid::NewGuid() : value;
}

QDateTime Scene::Date() const
{
    // The platform's minimum, 0001-01-01 00:00, may also arrive as a valid value.
    if (!date.isValid() || (date.date() == QDate(1, 1, 1) && date.time() == QTime(0, 0)))
        date = QDateTime::currentDateTime();
    return date;
}

void Scene::Copy(const Scene& source)
{
    if (this == &source)
        return;
    tabName = source.tabName;
    Name = source.Name;
    Comment = source.Comment;
    ViewportID = source.ViewportID;
    Viewpoints.Copy(source.Viewpoints);
    Thumbnail = source.Thumbnail; // implicitly shared: copied on the first write
    // The copy keeps the source's identity, so a clone cannot be told from its source by GUID.
    guid = source.guid;
    TopicStatus = source.TopicStatus;
    TopicType = source.TopicType;
    // Taken as stored, not through Date(): a minimum value not yet read stays unresolved, and each
    // scene then sets its own time on first access.
    date = source.date;
    CreationAuthor = source.CreationAuthor;
    sceneComments = source.sceneComments;
    ViewpointPitch = source.ViewpointPitch;
    CelestialSphereInfo = source.CelestialSphereInfo;
    IsNew = source.IsNew;
    IsAddMode = source.IsAddMode;
    IsAddByInterference = source.IsAddByInterference;
}

std::shared_ptr<Scene> Scene::Clone() const
{
    auto copy = std::make_shared<Scene>();
    copy->Copy(*this);
    return copy;
}

bool Scene::Equals(const Scene& scene) const
{
    // Two scenes without a sphere match; one with and one without do not. The has_value()
    // comparison comes first so that both optionals are filled when they are dereferenced.
    const bool sameSphere = CelestialSphereInfo.has_value() == scene.CelestialSphereInfo.has_value()
        && (!CelestialSphereInfo || CelestialSphereInfo->Equals(*scene.CelestialSphereInfo));
    // The getters are used so that defaults are filled in before comparing; Date() may therefore
    // store the current time in either scene.
    return TabName() == scene.TabName() && Name == scene.Name && Comment == scene.Comment
        && ViewportID == scene.ViewportID && Viewpoints.Equals(scene.Viewpoints)
        && Tools::Guid::Equals(Guid(), scene.Guid()) && TopicStatus == scene.TopicStatus
        && TopicType == scene.TopicType && Date() == scene.Date() && CreationAuthor == scene.CreationAuthor
        && sceneComments.Equals(scene.sceneComments) && sameSphere;
}

QStringList Scene::GetCommentLines(bool isExcludeLastEmptyLine) const
{
    if (Comment.isEmpty())
        return {};
    QString text = Comment;
    // Removing CR leaves LF as the only separator, so a lone CR joins its neighbours. "a\r\nb\r\n"
    // gives "a", "b" and "", and the flag drops just that one last empty line.
    text.remove(QLatin1Char('\r'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (isExcludeLastEmptyLine && !lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString Scene::GetShadingScenePanelText(const ShadingSceneListDetail& listDetail) const
{
    // Without an installed host the list pointer is null, and topic types appear under their plain
    // names.
    return GetShadingScenePanelText(listDetail, Host::IsInstalled() ? Host::Current().ValueLists() : nullptr);
}

QString Scene::GetShadingScenePanelText(
    const ShadingSceneListDetail& listDetail, const Tools::ValueLists* valueLists) const
{
    QStringList lines;
    std::vector<SceneComments::CommentPtr> newestFirst;
    // Sorts a copy of the comment pointers on first use, so the scene's own order is untouched and
    // nothing is sorted when no comment item is visible. The stable sort leaves comments of equal
    // date in list order.
    auto comment = [&](int position) {
        if (newestFirst.empty()) {
            newestFirst.assign(sceneComments.begin(), sceneComments.end());
            std::stable_sort(newestFirst.begin(), newestFirst.end(),
                [](const auto& a, const auto& b) { return b->Date < a->Date; });
        }
        // A position past the last comment adds no line, not even an empty one.
        if (position < int(newestFirst.size()))
            lines.append(newestFirst[std::size_t(position)]->GetShadingScenePanelText(true));
    };
    for (const ShadingSceneListDetailItem& item : listDetail.ThumbnailOrder) {
        if (!item.Visible)
            continue;
        switch (item.Key) {
        case ListDetail::Explanation:
            // CR LF is replaced first; otherwise each pair would turn into two LFs and produce a
            // blank line. The replacements work in place, hence the temporary copy of Comment.
            if (!Comment.isEmpty())
                lines.append(QString(Comment)
                                 .replace(QLatin1String("\r\n"), QLatin1String("\n"))
                                 .replace(QLatin1Char('\r'), QLatin1Char('\n'))
                                 .split(QLatin1Char('\n')));
            break;
        case ListDetail::StatusBCFStatus: {
            QStringList parts;
            // Status "Correction" with type Error gives "Correction/Error" when no value lists are
            // present; an empty status leaves "Error" without the slash.
            if (!TopicStatus.isEmpty())
                parts.append(TopicStatus);
            parts.append(SceneComment::TopicTypeDisplayText(TopicType, valueLists));
            lines.append(parts.join(QLatin1Char('/')));
            break;
        }
        case ListDetail::DateTime:
            lines.append(ToDisplayText(Date()));
            break;
        case ListDetail::Author:
            if (!CreationAuthor.isEmpty())
                lines.append(CreationAuthor);
            break;
        case ListDetail::Comment1:
            comment(0);
            break;
        case ListDetail::Comment2:
            comment(1);
            break;
        case ListDetail::Comment3:
            comment(2);
            break;
        default:
            break;
        }
    }
    return lines.join(QLatin1String("\r\n"));
}

QString Scene::GetDisplayDateFormat()
{
    const QLocale locale;
    return QStringLiteral("%1 %2").arg(
        locale.dateFormat(QLocale::ShortFormat), locale.timeFormat(QLocale::ShortFormat));
}

QString Scene::ToDisplayText(const QDateTime& date)
{
    return QLocale().toString(date, GetDisplayDateFormat());
}

QDateTime Scene::GetMinimumDateTime()
{
    // Later than the 0001-01-01 that Date() treats as missing, so Date() returns this value
    // unchanged.
    return QDateTime(QDate(1753, 1, 1), QTime(0, 0, 0));
}

} // namespace Tarnic::Shading
