#pragma once
// TAffichBSN : la visionneuse d'un fichier d'équipe, en lecture seule.
#include <QWidget>

class QPlainTextEdit;
class QTableWidget;

namespace krt {

struct TContexte;

class TAffichBSN : public QWidget {
    Q_OBJECT
public:
    explicit TAffichBSN(QWidget* parent = nullptr);

    // Deux passages sur le fichier : le nombre de joueurs, puis les titres et la grille.
    // Une erreur laisse la fenêtre telle quelle (vide).
    void Charger(const QString& fichier);

    QPlainTextEdit* Titre() const { return titre_; }
    QPlainTextEdit* titre2() const { return titre2_; }
    QTableWidget* ListeJoueur() const { return liste_; }

private:
    QPlainTextEdit* titre_;
    QPlainTextEdit* titre2_;
    QTableWidget* liste_;
};

// Ouvre une visionneuse sur ce fichier équipe (commande "Voir Equipe ini", tableau de la journée).
TAffichBSN* VoirEquipe(TContexte& ctx, const QString& fichier);

}  // namespace krt
