/*
 * Fake dialogues and platform services that answer from queues the test fills beforehand and log
 * every request they receive. Each dialogue method first records its arguments, then pops the
 * front of its own queue. An empty queue raises a non-fatal gtest failure and returns a
 * cancel-like default, so the test keeps running and shows every unexpected call. Progression
 * hands out a small object that writes each value it receives back into the same TFauxDialogues
 * and reports cancellation once AnnulerA is reached. The services record launches, look up window
 * titles in a list and report help availability from a flag.
 */
#include "fenetres/faux.h"

#include <gtest/gtest.h>
#include <algorithm>

namespace krt {

QString TFauxDialogues::OuvrirFichier(QWidget*, const QString& titre, const QString& filtre,
                                      const QString& dossier, const QString& nomFichier) {
    // The call is logged before the queue is checked, so an unexpected dialogue still appears in
    // AppelsOuvrir.
    AppelsOuvrir.push_back({titre, filtre, dossier, nomFichier});
    if (Ouvertures.empty()) {
        // ADD_FAILURE marks the test failed but does not stop it; the empty QString returned here
        // looks like a cancelled dialogue to the caller.
        ADD_FAILURE() << "dialogue d'ouverture inattendu : " << titre.toStdString();
        return {};
    }
    QString r = Ouvertures.front();
    Ouvertures.pop_front();
    return r;
}

QString TFauxDialogues::EnregistrerFichier(QWidget*, const QString& titre, const QString& filtre, const QString&,
                                           const QString& nomFichier) {
    // The fourth argument (the extension) is not kept, so Dossier is always a null QString in
    // AppelsEnregistrer.
    AppelsEnregistrer.push_back({titre, filtre, QString(), nomFichier});
    if (Enregistrements.empty()) {
        ADD_FAILURE() << "dialogue d'enregistrement inattendu : " << titre.toStdString();
        return {};
    }
    QString r = Enregistrements.front();
    Enregistrements.pop_front();
    return r;
}

// Messages have no answer queue, so this call can never fail the test.
void TFauxDialogues::Message(QWidget*, const QString& texte) { Messages << texte; }

bool TFauxDialogues::Demander(QWidget*, const QString& texte) {
    Questions << texte;
    if (Reponses.empty()) {
        ADD_FAILURE() << "question inattendue : " << texte.toStdString();
        return false;
    }
    const bool r = Reponses.front();
    Reponses.pop_front();
    return r;
}

TReponse TFauxDialogues::DemanderOuiNonAnnuler(QWidget*, const QString& texte) {
    Questions3 << texte;
    if (Reponses3.empty()) {
        ADD_FAILURE() << "question Oui / Non / Annuler inattendue : " << texte.toStdString();
        // With no scripted answer, the three-way question behaves as if the user chose Annuler.
        return TReponse::Annuler;
    }
    const TReponse r = Reponses3.front();
    Reponses3.pop_front();
    return r;
}

bool TFauxDialogues::Confirmer(QWidget*, const QString& texte) {
    QuestionsConfirmees << texte;
    if (Confirmations.empty()) {
        ADD_FAILURE() << "confirmation inattendue : " << texte.toStdString();
        return false;
    }
    const bool r = Confirmations.front();
    Confirmations.pop_front();
    return r;
}

QString TFauxDialogues::Saisir(QWidget*, const QString& titre, const QString&, const QString& propose) {
    TitresSaisie << titre;
    if (Saisies.empty()) {
        ADD_FAILURE() << "saisie inattendue : " << titre.toStdString();
        // An unexpected prompt gives back the proposed text, the same result as a cancelled
        // prompt.
        return propose;
    }
    const QString r = Saisies.front();
    Saisies.pop_front();
    // A null QString in the queue means cancel and yields propose; an empty but non-null string is
    // returned as is. Example: queue {QString(), ""} gives propose, then "".
    return r.isNull() ? propose : r;
}

TIssueLancement TFauxServices::Lancer(const std::string& programme, const std::vector<std::string>& arguments) {
    Lancements.push_back({programme, arguments});
    // A code below 32 is treated as a launch failure: the other fields are false, 0 and empty, and
    // Issue is ignored. The default of 33 makes launches succeed.
    if (ResultatLancement < 32) return {ResultatLancement, false, 0, {}};
    TIssueLancement issue = Issue;
    // Issue is copied and only its Code is replaced, so any Code set in Issue by the test is never
    // seen.
    issue.Code = ResultatLancement;
    return issue;
}

bool TFauxServices::TrouverFenetre(const std::string& titre) {
    // An exact, case-sensitive match on the whole title.
    return std::find(FenetresOuvertes.begin(), FenetresOuvertes.end(), titre) != FenetresOuvertes.end();
}

bool TFauxServices::OuvrirAide(const std::string&, int) { return AideDisponible; }

namespace {
class TFausseProgression : public IProgression {
public:
    explicit TFausseProgression(TFauxDialogues& d) : d_(d) {}
    bool Avancer(int fait) override {
        d_.Avancements.push_back(fait);
        // AnnulerA of 0 never cancels. Otherwise the result stays true while fait < AnnulerA.
        // Example with AnnulerA = 5: Avancer(4) returns true and Avancer(5) returns false. The
        // cancelling value is logged too.
        return d_.AnnulerA == 0 || fait < d_.AnnulerA;
    }

private:
    // This holds a reference, so the object must not outlive the TFauxDialogues that created it.
    TFauxDialogues& d_;
};
}  // namespace

std::unique_ptr<IProgression> TFauxDialogues::Progression(QWidget*, const QString& texte, int total) {
    TextesProgression << texte;
    // Text and total are logged per box, but the values from every box go into one shared
    // Avancements list.
    TotauxProgression.push_back(total);
    return std::make_unique<TFausseProgression>(*this);
}

}  // namespace krt
