#pragma once
// La façade des dialogues : aucune commande n'appelle QFileDialog, QMessageBox ou
// QInputDialog directement. Le programme utilise TDialoguesQt ; les tests un faux
// qui répond depuis une file et garde chaque message.
#include <QString>
#include <memory>

class QFileDialog;
class QMessageBox;
class QWidget;

namespace krt {

// L'avancement d'un long travail, avec un bouton "Annuler".
class IProgression {
public:
    virtual ~IProgression() = default;
    // `fait` sur le total annoncé ; false quand l'arbitre a annulé.
    virtual bool Avancer(int fait) = 0;
};

// Réponse à une question Oui / Non / Annuler.
enum class TReponse { Oui, Non, Annuler };

class IDialogues {
public:
    virtual ~IDialogues() = default;
    // Chemin choisi, vide si annulé. `filtre` au format "description|motif".
    virtual QString OuvrirFichier(QWidget* parent, const QString& titre, const QString& filtre,
                                  const QString& dossier, const QString& nomFichier) = 0;
    // Chemin choisi, vide si annulé ; `extension` sans point ("bsn").
    virtual QString EnregistrerFichier(QWidget* parent, const QString& titre, const QString& filtre,
                                       const QString& extension, const QString& nomFichier) = 0;
    // Boîte de message modale, un seul texte.
    virtual void Message(QWidget* parent, const QString& texte) = 0;
    // Confirmation OK / Annuler : true pour OK.
    virtual bool Confirmer(QWidget* parent, const QString& texte) = 0;
    // Question Oui / Non ("Non" par défaut) : true pour Oui.
    virtual bool Demander(QWidget* parent, const QString& texte) = 0;
    // Question Oui / Non / Annuler ("Oui" par défaut ; Échap ou la case de fermeture : Annuler).
    virtual TReponse DemanderOuiNonAnnuler(QWidget* parent, const QString& texte) = 0;
    // Boîte de saisie : le texte donné, ou `propose` si elle est annulée.
    virtual QString Saisir(QWidget* parent, const QString& titre, const QString& invite,
                           const QString& propose) = 0;
    // Boîte d'avancement modale, montrée seulement si le travail dure ; fermée à sa destruction.
    virtual std::unique_ptr<IProgression> Progression(QWidget* parent, const QString& texte, int total) = 0;
};

class TDialoguesQt : public IDialogues {
public:
    QString OuvrirFichier(QWidget* parent, const QString& titre, const QString& filtre, const QString& dossier,
                          const QString& nomFichier) override;
    QString EnregistrerFichier(QWidget* parent, const QString& titre, const QString& filtre,
                               const QString& extension, const QString& nomFichier) override;
    void Message(QWidget* parent, const QString& texte) override;
    bool Confirmer(QWidget* parent, const QString& texte) override;
    bool Demander(QWidget* parent, const QString& texte) override;
    TReponse DemanderOuiNonAnnuler(QWidget* parent, const QString& texte) override;
    QString Saisir(QWidget* parent, const QString& titre, const QString& invite, const QString& propose) override;
    std::unique_ptr<IProgression> Progression(QWidget* parent, const QString& texte, int total) override;
};

// Les boîtes que TDialoguesQt montre, construites sans être lancées : les tests les
// inspectent hors écran (textes des boutons, icône).
enum class TModeFichier { Ouvrir, Enregistrer };
std::unique_ptr<QFileDialog> CreerDialogueFichier(QWidget* parent, TModeFichier mode, const QString& titre,
                                                  const QString& filtre, const QString& dossier,
                                                  const QString& nomFichier, const QString& extension = {});
enum class TGenreBoite { Message, Confirmation, Question, OuiNonAnnuler };
std::unique_ptr<QMessageBox> CreerBoite(QWidget* parent, TGenreBoite genre, const QString& texte);

// "Fichier Equipe (*.BSN)|*.bsn" -> filtre Qt ; la description reste telle quelle,
// le motif est comparé sans tenir compte de la casse.
QString FiltreQt(const QString& filtre);

}  // namespace krt
