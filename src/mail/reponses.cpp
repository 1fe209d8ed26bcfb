/*
 * Composes the messages to teams from a model T_Mail and delivers a series of planned messages one
 * by one. ComposeAccuse builds the reply to orders, and PrevoirCompteRendu turns an address list
 * into planned sends of a report. RemettreTous passes each planned send to a caller-supplied
 * delivery function and collects counts, failures, cancellations and remarks in a TBilanEnvoi.
 * TexteBilan then turns that result into the text the user sees. SurUneLigne and LignesResultat
 * reshape multi-line texts for the summary and the message body.
 */
#include "mail/reponses.h"

#include <exception>
#include <new>

#include "mail/textes.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"

namespace krt {

namespace {

namespace tc = textes_courrier;

void Ajouter(TLignes& lignes, const TLignes& autres) { lignes.insert(lignes.end(), autres.begin(), autres.end()); }

// Un avertissement sur une seule ligne du bilan ("Impossible de lancer Eudora\n\rErreur 2").
std::string SurUneLigne(const std::string& texte) {
    // Each run of CR/LF becomes one space, and leading or trailing breaks are dropped: "Impossible
    // de lancer Eudora\n\rErreur 2" becomes "Impossible de lancer Eudora Erreur 2".
    std::string ligne;
    bool blanc = false;
    for (char c : texte) {
        if (c == '\r' || c == '\n') {
            blanc = true;
            continue;
        }
        if (blanc && !ligne.empty()) ligne += ' ';
        blanc = false;
        ligne += c;
    }
    return ligne;
}

}  // namespace

std::string TexteEtatOrdres(TEtatOrdres etat) {
    switch (etat) {
        case TEtatOrdres::Correctes:
            return tc::EtatCorrectes();
        case TEtatOrdres::Erreurs:
            return tc::EtatErreurs();
        case TEtatOrdres::NonRecues:
            return tc::EtatNonRecues();
    }
    // Only reached for a value outside the three enumerators; such a value yields an empty text.
    return {};
}

std::string JourneeCitee(const TParametres& p) { return p.TypeJournee + p.NumJournee; }

TLignes LignesResultat(const std::vector<std::string>& boites) {
    TLignes lignes;
    for (const std::string& boite : boites) {
        // For "Bilan <a> <b>", p is 5, so "Bilan" is pushed first. The next " <" is found at 9,
        // giving "  <a>", and the final search returns npos, giving "  <b>". A box that starts
        // with " <" gets no head line, and a box without " <" is pushed whole.
        std::size_t p = boite.find(" <");
        if (p != 0) lignes.push_back(boite.substr(0, p));
        while (p != std::string::npos) {
            const std::size_t suite = boite.find(" <", p + 2);
            lignes.push_back("  " + boite.substr(p + 1, suite == std::string::npos ? suite : suite - p - 1));
            p = suite;
        }
    }
    return lignes;
}

T_Mail ComposeAccuse(const T_Mail& modele, const std::string& journee, const TAccuse& accuse) {
    T_Mail mail;
    mail.From = modele.From;
    mail.ReplyTo = modele.ReplyTo;
    mail.Subject = tc::SujetReponse(journee, accuse.Equipe.Nom, TexteEtatOrdres(accuse.Etat));
    mail.Recipients = {accuse.Equipe.Email};
    mail.Journee = modele.Journee;
    mail.Equipe = accuse.Equipe.Numero;
    TLignes& corps = mail.Body;
    // There are three bodies: a reminder when the orders were not received, the raw boxes when the
    // orders could not be read (Fiche empty), and otherwise the understood orders followed by the
    // check result.
    if (accuse.Etat == TEtatOrdres::NonRecues) {
        corps = {tc::Rappel(journee, accuse.Equipe.Nom), tc::RappelSuite()};
    } else if (accuse.Fiche.empty()) {
        corps = {tc::OrdresIllisibles()};
        Ajouter(corps, accuse.Boites);
    } else {
        corps = {accuse.Reconduits.empty() ? tc::OrdresRecus(journee) : tc::OrdresReconduits(accuse.Reconduits),
                 ""};
        Ajouter(corps, accuse.Fiche);
        corps.emplace_back();
        // L'équipe doit savoir que ce ne sont plus tout à fait les ordres qu'elle a envoyés.
        if (!accuse.Modifications.empty()) {
            corps.push_back(tc::OrdresModifies());
            for (const std::string& ligne : accuse.Modifications) corps.push_back("  " + ligne);
            corps.emplace_back();
        }
        corps.push_back(tc::ResultatVerification());
        Ajouter(corps, LignesResultat(accuse.Boites));
    }
    // The model's text is appended after a blank line only when it is non-empty, so an empty text
    // adds no trailing blank line.
    if (!modele.Body.empty()) {
        corps.emplace_back();
        Ajouter(corps, modele.Body);
    }
    return mail;
}

T_Mail ComposeCompteRendu(const T_Mail& modele, const TAdresse& destinataire) {
    // Everything is copied from the model, including subject, sender and body; only the recipients
    // are replaced.
    T_Mail mail = modele;
    mail.Recipients = {destinataire.Email};
    return mail;
}

std::string QuiEst(const TAdresse& a) { return a.Numero + " " + a.Nom + " (" + a.Email + ")"; }

TBilanEnvoi RemettreTous(const std::vector<TEnvoiPrevu>& envois, const TRemettre& remettre,
                         const TContinuer& continuer) {
    TBilanEnvoi bilan;
    for (std::size_t i = 0; i < envois.size(); ++i) {
        const TEnvoiPrevu& envoi = envois[i];
        // continuer receives the number of messages already handled. If it stops at i=2 of 5,
        // Annules becomes 3, and Prevus goes from 2 to 5.
        if (continuer && !continuer(i, envois.size())) {
            bilan.Annules = static_cast<long long>(envois.size() - i);
            bilan.Prevus += bilan.Annules;
            break;
        }
        ++bilan.Prevus;
        // A refused message is counted as planned and as a failure, and remettre is never called
        // for it.
        if (!envoi.Refus.empty()) {
            bilan.Echecs.push_back(envoi.Qui + " : " + envoi.Refus);
            continue;
        }
        std::string avis;
        // Le même échec au lancement seul puis avec le fichier : une fois au bilan.
        const TAvertirRemise avertir = [&avis](const std::string& texte) {
            const std::string ligne = SurUneLigne(texte);
            // A repeated warning is skipped when it equals the whole notice or its last part. "A"
            // then "B" gives "A - B", and a later "B" is dropped.
            if (avis == ligne || avis.ends_with(" - " + ligne)) return;
            if (!avis.empty()) avis += " - ";
            avis += ligne;
        };
        try {
            // A success that came with warnings goes to Avertissements. A false return, an EKrt or
            // a bad_alloc goes to Echecs with the notice gathered so far, which may be empty.
            // Other exceptions leave the loop.
            if (remettre(envoi.Mail, envoi.PieceJointe, avertir)) {
                ++bilan.Remis;
                if (!avis.empty()) bilan.Avertissements.push_back(envoi.Qui + " : " + avis);
                continue;
            }
        } catch (const EKrt& e) {
            avertir(e.what());
        } catch (const std::bad_alloc&) {
            avertir(Ansi("Mémoire insuffisante"));
        }
        bilan.Echecs.push_back(envoi.Qui + " : " + avis);
    }
    return bilan;
}

std::string TexteBilan(const TBilanEnvoi& bilan) {
    // The direct-send wording does not name a client; Client is used only for deliveries to the
    // mail client.
    std::string texte = bilan.Direct ? tc::BilanDirect(bilan.Remis, bilan.Prevus)
                                     : tc::Bilan(bilan.Remis, bilan.Prevus, bilan.Client);
    // Ajouts en place : GCC 12 optimisé voit à tort un recouvrement dans "\n" + texte.
    if (!bilan.Echecs.empty()) {
        texte += '\n';
        texte += bilan.Direct ? tc::NonEnvoyes() : tc::NonRemis();
        for (const std::string& echec : bilan.Echecs) {
            texte += '\n';
            texte += echec;
        }
    }
    // The text comes in a fixed order: the count line, then the failures, then the cancellation,
    // then the remarks.
    if (bilan.Annules > 0) {
        texte += '\n';
        texte += tc::EnvoiAnnule(bilan.Annules);
    }
    for (const std::string& remarque : bilan.Avertissements) {
        texte += '\n';
        texte += remarque;
    }
    return texte;
}

std::vector<TEnvoiPrevu> PrevoirCompteRendu(const T_Mail& modele, const TListeAdresses& liste,
                                            const std::string& fichierCR) {
    std::vector<TEnvoiPrevu> envois;
    for (const TAdresse& a : liste) {
        TEnvoiPrevu envoi{QuiEst(a), ComposeCompteRendu(modele, a), fichierCR, {}};
        // An unusable address still goes into the list with Refus set, so it appears as a failure
        // in the summary.
        if (auto erreur = ErreurEmail(a.Email)) envoi.Refus = *erreur;
        envois.push_back(std::move(envoi));
    }
    return envois;
}

}  // namespace krt
