#pragma once
// TCarnetAdresses ("Adresses des équipes") : la liste d'adresses de krt.ini, lignes ajoutées,
// changées, retirées ; la fermeture réécrit les seules lignes de la liste.
#include <QWidget>

#include "config/adresses.h"

class QCloseEvent;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace krt {

struct TContexte;

class TCarnetAdresses : public QWidget {
    Q_OBJECT
public:
    TCarnetAdresses(TContexte& ctx, TListeAdresses liste, QWidget* parent = nullptr);
    const TListeAdresses& Liste() const { return liste_; }

protected:
    void closeEvent(QCloseEvent* evenement) override;

private:
    void ListeSelection();
    void AjouterClick();
    void ModifierClick();
    void SupprimerClick();
    void Afficher(int selection);
    int Selection() const;
    TAdresse Saisie() const;
    // Le message de ce qui empêche de mettre `a` à la place `place` (-1 : nouvelle ligne).
    std::optional<std::string> Refus(const TAdresse& a, int place) const;

    TContexte& ctx_;
    TListeAdresses liste_;
    QTableWidget* table_;
    QLineEdit* numero_;
    QLineEdit* nom_;
    QLineEdit* adresse_;
    QPushButton* ajouter_;
    QPushButton* modifier_;
    QPushButton* supprimer_;
    QPushButton* fermer_;
};

// Ouvre le carnet sur la liste de krt.ini (bouton "Joueurs" de la configuration mail).
void OuvrirCarnetAdresses(TContexte& ctx);

}  // namespace krt
