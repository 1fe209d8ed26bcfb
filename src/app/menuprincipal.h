#pragma once
// TMenuPrincipal : le cadre à fenêtres multiples, ses menus, sa barre d'outils,
// sa barre d'état et les réglages de la journée.
#include <QMainWindow>

#include "config/parametres.h"
#include "ui/contexte.h"
#include "ui/ouvrir.h"

class QMdiArea;

namespace krt {

class IDialogues;
class IServicesPlateforme;
class TAboutBox;

class TMenuPrincipal : public QMainWindow {
    Q_OBJECT
public:
    TMenuPrincipal(IDialogues& dialogues, IServicesPlateforme& plateforme, QWidget* parent = nullptr);
    ~TMenuPrincipal() override;

    TParametres& Parametres() { return parametres_; }
    TDialogueOuvrir& Ouvrir() { return ouvrir_; }
    QMdiArea* Zone() const { return zone_; }
    TContexte& Contexte() { return contexte_; }
    TAboutBox* APropos() const { return apropos_; }

    // Gestionnaires de la table des commandes.
    void EnvoyerOrdres1Click();
    void EnvoyerCR1Click();
    void RcupOrdresSM1Click();
    void Journe1Click();
    void ExitItemClick();
    void SaisieEquipeBSNClick();
    void ChargerEquipeBSN1Click();
    void ModifierEquipe1Click();
    void SaisieEqBSN1Click();
    void VoirEquipeMatchBSN1Click();
    void ModifierOrdres1Click();
    void Vrification1Click();
    void TableauJournee1Click();
    void OuvrirCR1Click();
    void Cascade1Click();
    void Horizontal1Click();
    void Verticale1Click();
    void About1Click();
    void Aide1Click();

private:
    void FormCreate();
    void Lancement();
    void ShowHint(const QString& conseil);
    void ConstruireCommandes();
    void ListerFenetres();
    void Mosaique(Qt::Orientation sens);
    // Lance un gestionnaire à travers le gestionnaire d'erreurs par défaut.
    void Executer(void (TMenuPrincipal::*gestionnaire)());

    IDialogues& dialogues_;
    IServicesPlateforme& plateforme_;
    TParametres parametres_;
    TDialogueOuvrir ouvrir_;
    QMdiArea* zone_ = nullptr;
    TContexte contexte_;
    TAboutBox* apropos_ = nullptr;
    QMenu* menuFichier_ = nullptr;
    QList<QAction*> actionsFenetres_;
};

}  // namespace krt
