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

protected:
    // Quitter détruit les fenêtres filles sans leurs gestionnaires de fermeture : une
    // seule question d'abord si l'une d'elles garde un travail non enregistré.
    void closeEvent(QCloseEvent* evenement) override;

private:
    void FormCreate();
    void Lancement();
    void ShowHint(const QString& conseil);
    void ConstruireCommandes();
    void ListerFenetres();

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

// Les commandes propres à la fenêtre principale ; celles des sous-systèmes sont déclarées
// dans leurs en-têtes de fenêtres.
void CommandeQuitter(TContexte& ctx);
void CommandeCascade(TContexte& ctx);
void CommandeMosaiqueHorizontale(TContexte& ctx);
void CommandeMosaiqueVerticale(TContexte& ctx);
void CommandeAPropos(TContexte& ctx);
void CommandeAide(TContexte& ctx);

// La lecture de krt.ini du démarrage, reprise par la fenêtre de la journée après sa
// réécriture : demande le chemin du fichier s'il n'est pas trouvé.
void RelireIni(TContexte& ctx);

}  // namespace krt
