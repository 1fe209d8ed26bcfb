#pragma once
// Le dialogue d'ouverture unique de la fenêtre principale : il garde titre, filtre
// et dernier nom de fichier d'une commande à l'autre. Choisir un fichier fait de
// son dossier le dossier courant du processus (les ordres s'y créent).
#include <QString>

class QWidget;

namespace krt {

class IDialogues;

class TDialogueOuvrir {
public:
    TDialogueOuvrir();
    QString Titre;
    QString Filtre = QStringLiteral("Tous les fichiers (*.*)|*.*");
    QString NomFichier;      // chemin complet du dernier fichier choisi
    QString DossierInitial;  // $HOME/mes documents/krtdata/fichiers equipes s'il existe

    // Montre le dialogue ; true et NomFichier rempli si un fichier est choisi.
    bool Executer(IDialogues& dialogues, QWidget* parent);
};

}  // namespace krt
