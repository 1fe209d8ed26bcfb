#pragma once
// Ce qu'une commande de la fenêtre principale donne aux fenêtres qu'elle ouvre :
// les réglages, la façade des dialogues, les services du système, le dialogue
// d'ouverture partagé et la zone des fenêtres filles.
#include <QString>
#include <functional>
#include <string>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace krt {

struct TParametres;
class IDialogues;
class IServicesPlateforme;
class TDialogueOuvrir;

struct TContexte {
    TParametres& Parametres;
    IDialogues& Dialogues;
    IServicesPlateforme& Plateforme;
    TDialogueOuvrir& Ouvrir;
    QMdiArea* Zone = nullptr;
    QWidget* Principale = nullptr;

    // Montre `fenetre` comme fenêtre fille, détruite à sa fermeture, avec l'icône du bureau ;
    // ses conseils vont dans la barre d'état ; Échap et Ctrl+F4 la ferment comme sa case.
    QMdiSubWindow* AjouterFenetre(QWidget* fenetre) const;
    // Le dialogue d'ouverture partagé, avec ce titre et ce filtre (parent : la fenêtre
    // principale par défaut) ; le chemin choisi, vide si l'arbitre annule.
    QString ChoisirFichier(const QString& titre, const QString& filtre, QWidget* parent = nullptr) const;
    // Relit krt.ini dans les réglages, en demandant son chemin s'il n'est pas trouvé :
    // la lecture du démarrage, que fournit app.
    std::function<void()> RelireIni;

    // Le dossier de la journée (absolu, avec son "/" final, octets Windows-1252) : où la
    // découpe, la saisie et le tableau trouvent et écrivent les ordres. Posé à chaque lecture
    // de krt.ini, jamais par un dialogue ; le dossier courant du programme n'y est pour rien.
    std::string DossierJournee{};
    // Le calcule depuis les réglages (RepSauvegarde relatif au dossier de krt.ini).
    void PoserDossierJournee();
    // Le dialogue d'ouverture partagé, ouvert sur le dossier de la journée.
    QString ChoisirDansJournee(const QString& titre, const QString& filtre, QWidget* parent = nullptr) const;
};

// Chaque contrôle de `fenetre` qui a une bulle l'envoie aussi à la barre d'état au survol.
void ConseilsDansBarreEtat(QWidget* fenetre);

// Élargit les zones de saisie de `fenetre` (sauf celles de largeur fixe) pour montrer leur
// texte en entier, jusqu'à une limite ; la fenêtre prend alors pour taille minimale ce
// que son contenu demande, et sa fenêtre fille au moins la taille voulue par le contenu.
void AjusterAuContenu(QWidget* fenetre);

// Un travail non enregistré est l'état windowModified de Qt de la fenêtre (son titre porte
// "[*]") : la fenêtre principale le lit avant de quitter, la fenêtre à sa fermeture.
// Le titre tel qu'il se montre : "[*]" devient "*" si la fenêtre est modifiée, rien sinon.
QString TitreMontre(const QWidget* fenetre);

// La question de fermeture d'une fenêtre modifiée, "Voulez-vous enregistrer avant de
// quitter ?" (Oui / Non / Annuler) : Oui lance `enregistrer`, qui rend vrai quand le travail
// est enregistré (une erreur est montrée, la fenêtre reste) ; Non ferme sans enregistrer ;
// Annuler garde la fenêtre telle quelle. Sans modification, aucune question. Vrai : fermer.
bool FermetureAcceptee(TContexte& ctx, QWidget* fenetre, const std::function<bool()>& enregistrer);

// Ferme la fenêtre fille qui contient `fenetre` (ou `fenetre` elle-même hors zone).
void FermerFenetre(QWidget* fenetre);

}  // namespace krt
