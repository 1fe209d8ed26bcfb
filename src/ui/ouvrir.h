#pragma once
// Le dialogue d'ouverture unique de la fenêtre principale : il garde titre, filtre
// et dernier nom de fichier d'une commande à l'autre. Il ne change jamais le dossier
// courant du processus : les ordres vont dans le dossier de la journée.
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

    // Montre le dialogue ; true et NomFichier rempli si un fichier est choisi. Avec
    // `dossierDepart`, il s'ouvre là plutôt que dans le dossier du dernier fichier.
    bool Executer(IDialogues& dialogues, QWidget* parent, const QString& dossierDepart = {});
};

}  // namespace krt
