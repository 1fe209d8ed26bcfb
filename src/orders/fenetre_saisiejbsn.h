#pragma once
// TSaisieJbsn : l'arbitre y compose les ordres d'un camp depuis son fichier d'équipe,
// calcule les valeurs et enregistre le fichier d'ordres. La fenêtre ne fait que relier
// ses contrôles à la logique (orders/saisiejbsn.h, orders/valzone.h).
#include <QWidget>
#include <array>
#include <string>

#include "orders/saisiejbsn.h"

class QButtonGroup;
class QCloseEvent;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace krt {

struct TContexte;

class TSaisieJbsn : public QWidget {
    Q_OBJECT
public:
    explicit TSaisieJbsn(TContexte& ctx, QWidget* parent = nullptr);

    // Ce que la fenêtre montre et modifie.
    const TModeleSaisie& Modele() const { return modele_; }

    // Montre l'équipe (chemin du fichier et ce que la logique en a tiré).
    void affichEq(const QString& fichierEquipe, const TEquipeSaisie& equipe);
    // Met des ordres relus dans les contrôles.
    void AffiEqMBSN(const TOrdresRelus& ordres);

    void Transfert(int rangee, int colonne);
    void selectpeno(int rangee);
    void choixdom(int item);
    void suivantClick();
    void precedentClick();
    void ValidJoueur(int k, const QString& nom);
    void razClick();
    // Lève l'erreur qui a arrêté le calcul (après avoir montré les niveaux déjà réécrits).
    void valzoneClick();
    void ValidClick();
    // Ferme la fenêtre : la question de fermeture est posée s'il y a quelque chose à perdre.
    void FermerClick();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;

private:
    void TitreTab();
    QWidget* CreerHaut();
    QWidget* CreerPoints();
    QWidget* CreerSelection();
    QWidget* CreerEquipe();
    QWidget* CreerBas();
    QLineEdit* CreerPoint(const char* nom, int longueur, bool actif);
    void selecpos(QLineEdit* editeur);

    // Montre le modèle dans les contrôles (sauf le résultat du calcul).
    void Afficher();
    // "[*]" du titre : quelque chose a changé depuis le chargement ou le dernier "Sauver".
    void MajModifiee();
    // Écrit les ordres dans le dossier de la journée `dossier`.
    void Sauver(const std::string& dossier);
    void EcrireCellule(QTableWidget* table, int rangee, int colonne, const QString& texte);

    TContexte& ctx_;
    // L'équipe, la sélection, les points... ; EqCharge et les contrôles le montrent sans
    // jamais être relus par "Sauver".
    TModeleSaisie modele_;
    bool affichage_ = false;  // les contrôles sont en train de montrer le modèle
    QPlainTextEdit* Titre_;
    QButtonGroup* terrain_;
    QButtonGroup* style_;
    std::array<QLineEdit*, 5> jd_{};   // GBjd .. AVjd
    std::array<QLineEdit*, 5> dom_{};  // DFdom, MTdom, AVdom en 2..4
    std::array<QLineEdit*, 5> pm_{};   // DFpm, MTpm, AVpm en 2..4
    QLabel* Label5_;
    QLabel* Label7_;
    QTableWidget* Liste_;
    QTableWidget* EqCharge_;
    QLineEdit* numJou_;
    QComboBox* choixeq_;
    QLineEdit* penalty_;
    QPlainTextEdit* erreurs_;
    QPlainTextEdit* total_;
};

// Commandes "Saisie Eq Match" et "Modifier Ordres".
void CommandeSaisieEqMatch(TContexte& ctx);
void CommandeModifierOrdres(TContexte& ctx);

// La fenêtre de saisie sur ces ordres et ce fichier équipe ("Modifier Ordres" sans dialogue).
TSaisieJbsn* ModifierOrdres(TContexte& ctx, const QString& ordres, const QString& fichierEquipe);

}  // namespace krt
