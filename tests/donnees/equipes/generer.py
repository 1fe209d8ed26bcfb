#!/usr/bin/env python3
# Écrit les fichiers d'équipe des tests (Windows-1252, CR LF), dans l'ordre de l'écrivain.
import os

ICI = os.path.dirname(os.path.abspath(__file__))


def entete(champ, nom, num, joueur, email, stade, club):
    lignes = ["[GENERAL]", "Nom_Champ=" + champ, "Nom_Equipe=" + nom, "Numero_Equipe=" + num,
              "Nom_Joueur=" + joueur, "Adresse_email=" + email, "Nom_Stade=" + stade, "[CLUB]"]
    cles = ["Argent_caisse=", "Points_victoire=", "Points_motivation=", "Division=",
            "Derniere_journee=", "Avant_derniere_journee="]
    return lignes + [c + v for c, v in zip(cles, club)]


def joueur(n, nom, pos, comp, posjeu):
    return ["[Joueur_%d]" % n, "joueur=%s,%s" % (nom, pos),
            "competence=" + ",".join(comp), "Position_Jeu=" + ",".join(posjeu)]


def ecrire(nom, lignes):
    with open(os.path.join(ICI, nom), "wb") as f:
        f.write("".join(l + "\r\n" for l in lignes).encode("cp1252"))


POSTES = ["GB", "LB", "DF", "DF MT", "MT", "AV", "DF,MT", "GB LB"]


def equipe(nombre, num):
    lignes = entete("D1", "Les Mouettes", num, "Amélie Martin", "mouettes@exemple.org",
                    "Stade Vélodrome", ["1500", "4", "25", "2", "3", "0"])
    for n in range(1, nombre + 1):
        comp = [str(v) for v in (n % 9 + 1, n % 7, n % 2, n % 3, n % 5, n % 4, -n)]
        posjeu = [str(v) for v in (n, n % 6, n % 2, 1, 2, 3, n % 8)]
        lignes += joueur(n, "Léon%02d" % n, POSTES[n % len(POSTES)], comp, posjeu)
    return lignes


ecrire("equipe22.bsn", equipe(22, "12"))
ecrire("equipe35.bsn", equipe(35, "35"))
ecrire("sansjoueur.bsn", entete("D2", "Les Isolés", "3", "Paul", "paul@exemple.org", "Stade Désert",
                                ["500", "3", "30", "1", "2", "1"]))
ecrire("zeros.bsn", entete("D1", "Les Zéros", "07", "Zoé", "z@exemple.org", "Stade 0",
                           ["0500", "03", "030", "01", "-02", "001"])
       + joueur(1, "Zidane", "MT", ["07", "03", "00", "01", "02", "010", "04"],
                ["005", "1", "0", "0", "0", "09", "0"]))
