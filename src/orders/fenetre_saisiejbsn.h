#pragma once
// TSaisieJbsn : l'arbitre y compose les ordres d'un camp depuis son fichier d'équipe,
// calcule les valeurs et enregistre le fichier d'ordres. La fenêtre ne fait que relier
// ses contrôles à la logique (orders/saisiejbsn.h, orders/valzone.h).
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "orders/valzone.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace krt {

struct TContexte;
struct TEquipeSaisie;
struct TOrdresRelus;

class TSaisieJbsn : public QWidget {
    Q_OBJECT
public:
    explicit TSaisieJbsn(TContexte& ctx, QWidget* parent = nullptr);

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
    // false si le calcul s'est arrêté sur une erreur (déjà montrée).
    bool valzoneClick();
    void ValidClick();
    void FermerClick();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void TitreTab();
    QWidget* CreerHaut();
    QWidget* CreerPoints();
    QWidget* CreerSelection();
    QWidget* CreerEquipe();
    QWidget* CreerBas();
    QLineEdit* CreerPoint(const char* nom, int longueur, bool actif);
    void selecpos(QLineEdit* editeur);
    // Lance un gestionnaire à travers le gestionnaire d'erreurs par défaut.
    bool Executer(const std::function<void()>& action);

    // Le contenu des contrôles, tel que la logique le lit.
    TSaisieValeurs Saisie() const;
    void AfficherValeurs(const TResultatValeurs& r);
    void Sauver(const std::string& fichier);
    QString Cellule(const QTableWidget* table, int rangee, int colonne) const;
    void EcrireCellule(QTableWidget* table, int rangee, int colonne, const QString& texte);
    int Item(const QButtonGroup* groupe) const;

    TContexte& ctx_;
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
    QLineEdit* EqBSN_;
};

// La fenêtre de saisie sur ces ordres et ce fichier équipe ("Modifier Ordres" sans dialogue).
TSaisieJbsn* ModifierOrdres(TContexte& ctx, const QString& ordres, const QString& fichierEquipe);

}  // namespace krt
