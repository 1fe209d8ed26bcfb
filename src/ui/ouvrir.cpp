#include "ui/ouvrir.h"

#include <QDir>
#include <QFileInfo>

#include "ui/dialogues.h"

namespace krt {

TDialogueOuvrir::TDialogueOuvrir() {
    const QString dossier = QDir::homePath() + "/mes documents/krtdata/fichiers equipes";
    DossierInitial = QFileInfo(dossier).isDir() ? dossier : QDir::currentPath();
}

bool TDialogueOuvrir::Executer(IDialogues& dialogues, QWidget* parent) {
    const QString dossier = NomFichier.isEmpty() ? DossierInitial : QFileInfo(NomFichier).absolutePath();
    const QString choisi = dialogues.OuvrirFichier(parent, Titre, Filtre, dossier, NomFichier);
    if (choisi.isEmpty()) return false;
    const QFileInfo info(choisi);
    NomFichier = info.absoluteFilePath();
    QDir::setCurrent(info.absolutePath());
    return true;
}

}  // namespace krt
