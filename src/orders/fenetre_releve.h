#pragma once
// "Relever le courrier" : les ordres lus dans la boîte aux lettres de [BOITE], puis le
// résumé du relevé, une rangée par bloc trouvé (triable ; une rangée ouvre les ordres).
#include <QWidget>
#include <string>
#include <vector>

#include "orders/releve.h"

class QTableWidget;

namespace krt {

struct TContexte;

class TReleveCourrier : public QWidget {
    Q_OBJECT
public:
    TReleveCourrier(TContexte& ctx, const std::vector<TLigneReleve>& lignes, std::string dossier,
                    QWidget* parent = nullptr);
    QSize sizeHint() const override { return taille_; }

private:
    void ListecellDoubleClicked(int rangee, int colonne);

    TContexte& ctx_;
    std::string dossier_;
    QTableWidget* liste_ = nullptr;
    QSize taille_;  // de quoi lire toutes les colonnes
};

// Commande "Relever le courrier" : la boîte est demandée une fois et gardée dans krt.ini
// (redemandée si elle a disparu) ;
// l'avancement s'annule entre deux messages (rien n'est alors écrit) ; une seule question
// avant de remplacer des ordres corrigés par l'arbitre.
void CommandeReleverCourrier(TContexte& ctx);

}  // namespace krt
