#pragma once
// Faux dialogues et faux services du système : ils répondent depuis des files et
// gardent tout ce qui leur est demandé, pour que les tests pilotent les commandes
// sans boîte modale.
#include <QString>
#include <QStringList>
#include <deque>
#include <string>
#include <vector>

#include "plateforme/plateforme.h"
#include "ui/dialogues.h"

namespace krt {

struct TAppelFichier {
    QString Titre;
    QString Filtre;
    QString Dossier;
    QString NomFichier;
};

class TFauxDialogues : public IDialogues {
public:
    // Réponses à venir ; une chaîne vide annule le dialogue.
    std::deque<QString> Ouvertures;
    std::deque<QString> Enregistrements;
    std::deque<bool> Confirmations;
    std::deque<bool> Reponses;       // questions Oui / Non
    std::deque<TReponse> Reponses3;  // questions Oui / Non / Annuler
    std::deque<QString> Saisies;     // une QString nulle annule (le texte proposé revient)

    // Ce qui a été demandé.
    std::vector<TAppelFichier> AppelsOuvrir;
    std::vector<TAppelFichier> AppelsEnregistrer;
    QStringList Messages;
    QStringList QuestionsConfirmees;
    QStringList Questions;
    QStringList Questions3;  // Oui / Non / Annuler
    QStringList TitresSaisie;

    QString OuvrirFichier(QWidget*, const QString& titre, const QString& filtre, const QString& dossier,
                          const QString& nomFichier) override;
    QString EnregistrerFichier(QWidget*, const QString& titre, const QString& filtre, const QString& extension,
                               const QString& nomFichier) override;
    void Message(QWidget*, const QString& texte) override;
    bool Confirmer(QWidget*, const QString& texte) override;
    bool Demander(QWidget*, const QString& texte) override;
    TReponse DemanderOuiNonAnnuler(QWidget*, const QString& texte) override;
    QString Saisir(QWidget*, const QString& titre, const QString& invite, const QString& propose) override;

    // Boîtes d'avancement : texte et total de chacune, valeurs données ; l'arbitre
    // annule quand la valeur atteint `AnnulerA` (0 : jamais).
    QStringList TextesProgression;
    std::vector<int> TotauxProgression;
    std::vector<int> Avancements;
    int AnnulerA = 0;
    std::unique_ptr<IProgression> Progression(QWidget*, const QString& texte, int total) override;
};

class TFauxServices : public IServicesPlateforme {
public:
    struct TLancement {
        std::string Programme;
        std::vector<std::string> Arguments;
    };
    std::vector<TLancement> Lancements;
    int ResultatLancement = 33;
    // Ce que rend un programme démarré (arrêté en erreur, son message...).
    TIssueLancement Issue;
    std::vector<std::string> FenetresOuvertes;  // titres
    bool AideDisponible = false;

    TIssueLancement Lancer(const std::string& programme, const std::vector<std::string>& arguments) override;
    bool TrouverFenetre(const std::string& titre) override;
    bool OuvrirAide(const std::string& fichier, int rubrique) override;
};

}  // namespace krt
