/*
 * Keeps the last chosen file between uses of the open dialog and decides where each new dialog
 * starts: the folder the caller gives, else the last file's folder, else the starting folder fixed
 * at construction.
 */
#include "ui/ouvrir.h"

#include <QDir>
#include <QFileInfo>

#include "ui/dialogues.h"

namespace krt {

TDialogueOuvrir::TDialogueOuvrir() {
    const QString dossier = QDir::homePath() + "/mes documents/krtdata/fichiers equipes";
    // The folder is checked only once, here, so one created later is not used until a new object
    // is made.
    DossierInitial = QFileInfo(dossier).isDir() ? dossier : QDir::currentPath();
}

bool TDialogueOuvrir::Executer(IDialogues& dialogues, QWidget* parent, const QString& dossierDepart) {
    const bool depart = !dossierDepart.isEmpty();
    const QString dossier = depart                 ? dossierDepart
                            : NomFichier.isEmpty() ? DossierInitial
                                                   : QFileInfo(NomFichier).absolutePath();
    // Le dernier nom n'est proposé que dans son propre dossier.
    const QString nom = depart ? QString() : NomFichier;
    const QString choisi = dialogues.OuvrirFichier(parent, Titre, Filtre, dossier, nom);
    if (choisi.isEmpty()) return false;
    // Made absolute now, so the next starting folder does not depend on whatever the current
    // directory is later.
    NomFichier = QFileInfo(choisi).absoluteFilePath();
    return true;
}

}  // namespace krt
