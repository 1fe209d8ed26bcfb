#pragma once
// TConfigBSN : l'éditeur d'un fichier d'équipe (pages "Général", "Club", "Joueurs").
#include <QWidget>

#include "team/saisie.h"

class QCloseEvent;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace krt {

struct TContexte;

class TConfigBSN : public QWidget {
    Q_OBJECT
public:
    explicit TConfigBSN(TContexte& ctx, QWidget* parent = nullptr);

    // En-têtes de la grille ; avec un fichier, le charge par EqMod.
    void IniPage(const QString& fichier = {});
    // Zones de saisie depuis l'en-tête du fichier, puis la grille par ChargeBSN.
    void EqMod(const QString& fichier);
    // Conversions, dialogue d'enregistrement, SauveBSN ; la fenêtre reste ouverte.
    void BoutonFinSaisieClick();

    QTabWidget* Pages() const { return pages_; }
    QTableWidget* ListeJoueur() const { return liste_; }
    QPushButton* BoutonFinSaisie() const { return finSaisie_; }
    QLineEdit* Zone(const char* nom) const;

protected:
    // Des changements non enregistrés : la question de fermeture.
    void closeEvent(QCloseEvent* evenement) override;

private:
    QWidget* PageGeneral();
    QWidget* PageClub();
    TChampsEquipe ChampsSaisis() const;
    void MontrerChamps(const TChampsEquipe& champs);
    void MontrerGrille(const TGrille& grille);

    TContexte& ctx_;
    QString fichier_;  // fichier chargé, proposé à l'enregistrement
    QTabWidget* pages_;
    QTableWidget* liste_;
    QPushButton* finSaisie_ = nullptr;
    bool enChargement_ = false;  // la grille remplie par le programme n'est pas une modification
};

// Commandes "Saisie Equipe Ini" et "Modifier Equipe".
void CommandeSaisieEquipeIni(TContexte& ctx);
void CommandeModifierEquipe(TContexte& ctx);

}  // namespace krt
