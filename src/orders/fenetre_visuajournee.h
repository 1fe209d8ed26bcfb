#pragma once
// TVisuaJournee : la feuille en lecture seule d'un fichier d'ordres chargé (joueurs par
// ligne, penalty, hors-jeu et "Répartition des Points").
#include <QWidget>
#include <array>

#include "orders/eqmatch.h"

class QLabel;
class QGridLayout;

namespace krt {

class IDialogues;
struct TContexte;

class TVisuaJournee : public QWidget {
    Q_OBJECT
public:
    explicit TVisuaJournee(IDialogues& dialogues, QWidget* parent = nullptr);
    // Remplit les étiquettes avec les ordres.
    void Affiche(TEqMatch rec);

private:
    QLabel* Etiquette(const char* nom, const QString& legende);
    void CreerJoueurs(QGridLayout* grille);
    void CreerRepartition(QGridLayout* grille);
    void QuitterClick();

    IDialogues& dialogues_;
    QLabel* nEquipe_ = nullptr;
    QLabel* nPeno_ = nullptr;
    QLabel* nzhj_ = nullptr;
    std::array<QLabel*, kJoueursAlignes> pos_{};
    std::array<QLabel*, kJoueursAlignes> nom_{};
    std::array<QLabel*, kJoueursAlignes> niv_{};
    std::array<QLabel*, 5> sst_{};  // GB, LB, DF, MT, AV
    std::array<QLabel*, 5> jd_{};
    std::array<QLabel*, 5> tot_{};
    std::array<QLabel*, 5> dom_{};  // GB et LB n'ont pas de case : nullptr
    std::array<QLabel*, 5> mot_{};
};

// Ouvre une visionneuse "Eq. Match [chemin]" ; rien si le chemin est vide.
TVisuaJournee* VoirEqMatch(TContexte& ctx, const QString& chemin, const TEqMatch& rec);

// Commande "Voir Equipe Match".
void CommandeVoirEquipeMatch(TContexte& ctx);

}  // namespace krt
