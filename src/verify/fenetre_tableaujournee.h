#pragma once
// TTableauJournee : le tableau de la journée, une rangée par équipe de la liste d'adresses,
// tenu à jour par la surveillance du dossier de la journée, du dossier des équipes et de krt.ini.
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "verify/journee.h"

class QFileSystemWatcher;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;
class QTimer;

namespace krt {

struct TContexte;

class TTableauJournee : public QWidget {
    Q_OBJECT
public:
    // Colonnes du tableau.
    enum TColonne { kNumero, kNom, kOrdres, kOrigine, kEquipe, kEtat, kReponse, kMessages, kColonnes };

    explicit TTableauJournee(TContexte& ctx, QWidget* parent = nullptr);

    // Tout relire et tout vérifier ("Actualiser") ; EKrt si krt.ini ou sa liste est illisible.
    void ActualiserClick();
    // Après un changement de fichier : l'index des équipes relu, seules les équipes dont un
    // fichier a changé sont revérifiées (krt.ini ou le dossier de la journée changé : tout).
    void Rafraichir();

    const std::vector<TLigneJournee>& Lignes() const { return lignes_; }
    // Numéros des équipes revérifiées au dernier rafraîchissement.
    const QStringList& Reverifiees() const { return reverifiees_; }
    // Le menu contextuel de la rangée (non montré) : "Voir Equipe Match", "Modifier Ordres",
    // "Voir Equipe ini", "Versions précédentes…", "Répondre"...
    QMenu* MenuRangee(int rangee);

    // Réponse aux équipes des rangées choisies ("Répondre"), ou à toutes ("Répondre à tous") :
    // le tableau est d'abord remis à jour, l'arbitre confirme, puis un message par équipe et
    // un bilan.
    void RepondreClick();
    void RepondreTousClick();
    // Les ordres de la dernière journée repris pour ces équipes sans ordres (une seule : sans
    // question ; toutes : une confirmation qui les nomme), puis leurs rangées revérifiées.
    void Reconduire(const QStringList& numeros, bool confirmer = false);
    void ReconduireTousClick();

protected:
    // Clavier du tableau : Entrée ouvre les ordres de la rangée, Maj+F10 (ou la touche Menu)
    // son menu.
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void TableauDblClick(int rangee, int colonne);
    void TableauContextPopup(const QPoint& position);
    void FichierChange(const QString& chemin);
    void Remplir();
    void MettreAJour(int index);
    void EcrireRangee(int rangee, const TLigneJournee& ligne, int index);
    int RangeeDe(int index) const;
    const TLigneJournee* LigneDeRangee(int rangee) const;
    void Surveiller();
    void Decompte();
    QString DossierJournee() const;
    void Repondre(const QStringList& numeros);

    TContexte& ctx_;
    QTableWidget* tableau_;
    QLabel* decompte_;
    QLabel* dossier_;  // le dossier de la journée lu
    QPushButton* actualiser_;
    QPushButton* repondre_;
    QPushButton* repondreTous_;
    QFileSystemWatcher* surveillance_;
    QTimer* attente_;
    std::optional<TJournee> journee_;
    std::vector<TLigneJournee> lignes_;
    QStringList reverifiees_;
    QString dossierJournee_;
    QString cheminIni_;
    TEtatFichier etatIni_;  // krt.ini au dernier « Actualiser »
    bool iniChange_ = false;
    QString erreur_;
    // Colonne "Réponse" : les réponses inscrites dans envoyes.mbox (numéro normalisé -> date),
    // et les échecs des envois directs faits depuis ce tableau (numéro -> raison, date).
    void LireRegistre();
    QString TexteReponse(const TLigneJournee& ligne) const;
    std::map<std::string, std::int64_t> envoyees_;
    std::map<std::string, std::pair<std::int64_t, std::string>> echecs_;
};

// Commande "Tableau Journée" (et son bouton).
void CommandeTableauJournee(TContexte& ctx);

}  // namespace krt
