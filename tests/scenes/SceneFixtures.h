#pragma once

#include "scenes/Scene.h"
#include "scenes/Scenes.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>

namespace SceneFixtures {

using Tarnic::Shading::Scene;
using Tarnic::Shading::Scenes;

inline std::shared_ptr<Scene> MakeScene(const QString& name, const QString& tab = QStringLiteral("Tab"))
{
    auto scene = std::make_shared<Scene>();
    scene->Name = name;
    scene->SetTabName(tab);
    return scene;
}

// A collection with the given tab order; no scenes.
inline std::unique_ptr<Scenes> MakeScenes(std::initializer_list<const char*> tabs)
{
    auto scenes = std::make_unique<Scenes>();
    scenes->TabOrder().Clear();
    for (const char* tab : tabs)
        scenes->TabOrder().Add(QString::fromUtf8(tab));
    return scenes;
}

// "name@tab" per scene in list order.
inline QStringList Layout(const Scenes& scenes)
{
    QStringList out;
    for (const auto& scene : scenes)
        out << scene->Name + QLatin1Char('@') + scene->TabName();
    return out;
}

// Appends scenes "name@tab" given as text; every tab must be in the order.
inline void Fill(Scenes& scenes, std::initializer_list<const char*> items)
{
    for (const char* item : items) {
        const QStringList parts = QString::fromUtf8(item).split(QLatin1Char('@'));
        scenes.AddByTab(MakeScene(parts[0], parts[1]));
    }
}

} // namespace SceneFixtures
