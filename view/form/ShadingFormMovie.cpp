// The shading window's movie page: the movie panel in the window's movie container, and the
// answers the view's movie player asks of the window.

#include "movie/panel/ShadingMoviePanel.h"
#include "view/ShadingDocument.h"
#include "view/ShadingForm.h"
#include "view/form/ShadingFormHost.h"

#include <QLayout>
#include <QShortcut>

namespace Tarnic::Shading {

void ShadingForm::CreateMoviePanel()
{
    moviePanel = new ShadingMoviePanel(this, host->Drawing(), MoviePanel());
    MoviePanel()->layout()->setContentsMargins(0, 0, 0, 0);
    MoviePanel()->layout()->addWidget(moviePanel);
    moviePanel->SetSpeed(parameters.MovieSpeed);
    moviePanel->SetRepeatPlay(parameters.RepeatPlay);
    moviePanel->SetNextTabPlay(parameters.NextTabPlay);
    // Kept in the window's parameters, which the window stores when it closes.
    connect(moviePanel, &ShadingMoviePanel::SpeedChanged, this,
        [this](int speed) { parameters.MovieSpeed = speed; });
    connect(moviePanel, &ShadingMoviePanel::RepeatPlayChanged, this,
        [this](bool value) { parameters.RepeatPlay = value; });
    connect(moviePanel, &ShadingMoviePanel::NextTabPlayChanged, this,
        [this](bool value) { parameters.NextTabPlay = value; });
    // F1 on the page opens its own help topic.
    auto* help = new QShortcut(
        QKeySequence::HelpContents, moviePanel, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(help, &QShortcut::activated, this, [this] { host->ShowHelp(moviePanel->GetHelpTopic()); });
    InitializeMovieFrame();
}

void ShadingForm::InitializeMovieFrame()
{
    if (moviePanel)
        moviePanel->SetMovieScenes(shadingDocument ? shadingDocument->MovieScenes() : nullptr);
}

void ShadingForm::UpdateInterferenceMovieFrame()
{
    if (!moviePanel)
        return;
    moviePanel->UpdateInterferenceMovieFrame();
    SetShowMoviePanel(true);
}

void ShadingForm::StopMovie()
{
    if (moviePanel)
        moviePanel->StopMovie();
}

int ShadingForm::MovieSpeed() const
{
    return moviePanel ? moviePanel->Speed() : parameters.MovieSpeed;
}

bool ShadingForm::MovieRepeatPlay() const
{
    return moviePanel ? moviePanel->RepeatPlay() : parameters.RepeatPlay;
}

bool ShadingForm::MovieNextTabPlay() const
{
    return moviePanel ? moviePanel->NextTabPlay() : parameters.NextTabPlay;
}

void ShadingForm::SelectMovieTab(int index)
{
    if (moviePanel)
        moviePanel->SelectMovieTab(index);
}

void ShadingForm::SelectFrameRow(int row)
{
    if (moviePanel)
        moviePanel->SelectFrameRow(row);
}

} // namespace Tarnic::Shading
