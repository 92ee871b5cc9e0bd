#pragma once
#include <QString>
#include <QStringList>

// The topics of the help window: one for the launcher and one for each working window
// that carries a help button.
enum class HelpTopic {
    Panoramica,              // launcher: "Uno sguardo a Telvarno"
    ArchivioClienti,         // customer card
    RegistroChiamate,        // call card
    EsportazioneClienti,     // customer export
    EsportazioneChiamate,    // register export
    ChiamateOggi,            // today's calls
    StoricoChiamate,         // one customer's call history
    Statistiche,             // the statistics window of both cards
    ImportazioneClienti,     // the customer import
};

struct HelpTopicText {
    QString title;
    QStringList paragraphs;

    // The text shown in the help window: the paragraphs separated by an empty line.
    QString Text() const;
};

HelpTopicText HelpTopicOf(HelpTopic topic);
// The card topics end with the card's keys; the overview with the launcher's.
