#!/usr/bin/env python3
"""Écrit les boîtes aux lettres d'essai du relevé du courrier avec la bibliothèque standard
de Python (email pour le MIME, mailbox pour la boîte) : une mbox et un Maildir qui tiennent
les mêmes messages, dans le même ordre.

    boites_essai.py DOSSIER    -> DOSSIER/boite.mbox et DOSSIER/Maildir/
    boites_essai.py DOSSIER --smtp PORT MAILDIR
        -> les mêmes messages soumis en SMTP (smtplib) au serveur de 127.0.0.1:PORT qui livre
           dans MAILDIR ; DOSSIER/dates_mta.txt : la date de livraison de chacun (UTC).
"""
import email.charset
import email.utils
import mailbox
import os
import smtplib
import sys
import time
from datetime import timezone
from email.header import Header
from email.message import Message
from email.mime.application import MIMEApplication
from email.mime.message import MIMEMessage
from email.mime.multipart import MIMEMultipart
from email.mime.text import MIMEText


def texte(corps, jeu, transfert):
    """Une partie text/plain dans ce jeu de caractères, codée par ce transfert."""
    c = email.charset.Charset(jeu)
    c.body_encoding = {"qp": email.charset.QP, "base64": email.charset.BASE64, "7bit": None}[transfert]
    return MIMEText(corps, "plain", c)


def entetes(m, de, date, recu=None):
    m["From"] = de
    m["To"] = "arbitre@exemple.org"
    m["Subject"] = "Ordres"
    m["Date"] = date
    if recu:
        # La date de livraison est celle de la première ligne Received:.
        m["Received"] = "from mx.exemple.org by krt.exemple.org; " + recu
    return m


def bloc(numero, *lignes, journee="12"):
    """Un bloc d'ordres dans un message ; journee=None : sans ligne "Journée=" (texte ASCII)."""
    tete = ["[GENERAL]"] + (["Journée=" + journee] if journee else [])
    return "\n".join(["Bonjour,", "@Begin nr " + numero, *tete, *lignes, "@End", "Merci"]) + "\n"


def messages():
    m = []
    # 01 : quoted-printable, ISO-8859-1, nom affiché codé RFC 2047, adresse en majuscules.
    m.append(entetes(texte(bloc("1", "Penalty=Zoé"), "iso-8859-1", "qp"),
                     "%s <EQ01@Exemple.ORG>" % Header("Équipe Un", "utf-8").encode(),
                     "Sat, 12 Dec 2026 09:00:00 +0100"))
    # 02 : base64, UTF-8 (l'euro existe en Windows-1252).
    m.append(entetes(texte(bloc("2", "Penalty=Zoé 5€"), "utf-8", "base64"), "eq02@exemple.org",
                     "Sat, 12 Dec 2026 09:01:00 +0100"))
    # 03 : ISO-8859-15 (Œ), quoted-printable.
    m.append(entetes(texte(bloc("3", "Penalty=Œdipe"), "iso-8859-15", "qp"), "eq03@exemple.org",
                     "Sat, 12 Dec 2026 09:02:00 +0100"))
    # 04 : Windows-1252 (apostrophe typographique), base64.
    m.append(entetes(texte(bloc("4", "Penalty=d’Artagnan"), "windows-1252", "base64"), "eq04@exemple.org",
                     "Sat, 12 Dec 2026 09:03:00 +0100"))
    # 05 : US-ASCII, 7bit.
    m.append(entetes(texte(bloc("5", "Penalty=Bob", journee=None), "us-ascii", "7bit"), "eq05@exemple.org",
                     "Sat, 12 Dec 2026 09:04:00 +0100"))
    # 06 : alternative, le texte brut seul compte.
    alt = MIMEMultipart("alternative")
    alt.attach(texte(bloc("6", "Terrain=Domicile"), "utf-8", "qp"))
    alt.attach(MIMEText("<p>@Begin nr 6<br>Terrain=Exterieur<br>@End</p>", "html", "utf-8"))
    m.append(entetes(alt, "eq06@exemple.org", "Sat, 12 Dec 2026 09:05:00 +0100"))
    # 07 : HTML seul, balises ôtées, entités lues.
    html = ("<html><body><div>@Begin nr 7</div><div>[GENERAL]</div><div>Journ&eacute;e=12</div>"
            "<div>Penalty=Tom &amp; Jerry</div><div>@End</div></body></html>")
    m.append(entetes(MIMEText(html, "html", "utf-8"), "eq07@exemple.org", "Sat, 12 Dec 2026 09:06:00 +0100"))
    # 08 : fichier joint en Windows-1252, gardé à l'octet près (commentaire et CR LF compris).
    joint = MIMEMultipart()
    joint.attach(texte("Mes ordres en pièce jointe.\n", "utf-8", "qp"))
    ord08 = "#Fichier créé via KRT-Arbitre - Version 3.1\r\n[GENERAL]\r\nNumero_Equipe=8\r\nJournée=12\r\nPenalty=Zoé\r\n"
    piece = MIMEApplication(ord08.encode("cp1252"), Name="08D1J12.ord")
    piece["Content-Disposition"] = 'attachment; filename="08D1J12.ord"'
    joint.attach(piece)
    m.append(entetes(joint, "eq08@exemple.org", "Sat, 12 Dec 2026 09:07:00 +0100"))
    # 09 : message transféré par l'arbitre (message/rfc822).
    interieur = entetes(texte(bloc("9", "Penalty=Ivo"), "iso-8859-1", "qp"), "autre@ailleurs.org",
                        "Sat, 12 Dec 2026 08:00:00 +0100")
    transfert = MIMEMultipart()
    transfert.attach(texte("Transmis pour l'équipe 9.\n", "utf-8", "qp"))
    transfert.attach(MIMEMessage(interieur))
    m.append(entetes(transfert, "Arbitre <arbitre@exemple.org>", "Sat, 12 Dec 2026 09:08:00 +0100"))
    # 10 : expéditeur étranger.
    m.append(entetes(texte(bloc("10", "Penalty=Max"), "utf-8", "qp"), "intrus@ailleurs.org",
                     "Sat, 12 Dec 2026 09:09:00 +0100"))
    # 11 : deux messages, le plus récent d'abord dans la boîte (dates de livraison).
    m.append(entetes(texte(bloc("11", "Penalty=Nouveau"), "utf-8", "qp"), "eq11@exemple.org",
                     "Sat, 12 Dec 2026 07:00:00 +0100", recu="Sat, 12 Dec 2026 10:30:00 +0100"))
    m.append(entetes(texte(bloc("11", "Penalty=Ancien"), "utf-8", "qp"), "eq11@exemple.org",
                     "Sat, 12 Dec 2026 11:00:00 +0100", recu="Sat, 12 Dec 2026 10:00:00 +0100"))
    # 12 : une autre journée.
    m.append(entetes(texte(bloc("12", "Penalty=Ugo", journee="11"), "utf-8", "qp"), "eq12@exemple.org",
                     "Sat, 12 Dec 2026 09:10:00 +0100"))
    # 13 : un caractère que Windows-1252 n'a pas.
    m.append(entetes(texte(bloc("13", "Penalty=Ali ☺"), "utf-8", "base64"), "eq13@exemple.org",
                     "Sat, 12 Dec 2026 09:11:00 +0100"))
    # 14 : une ligne "From " dans le corps (">From " dans la mbox).
    m.append(entetes(texte(bloc("14", "From the bench=1", journee=None), "us-ascii", "7bit"), "eq14@exemple.org",
                     "Sat, 12 Dec 2026 09:12:00 +0100"))
    return m


def livrees(nouveaux):
    return sorted(n for n in os.listdir(nouveaux) if not n.endswith(".mta"))


def soumettre(dossier, port, maildir):
    """Un message à la fois, chacun attendu dans le Maildir : les noms donnés par le serveur
    ne suivent pas l'ordre de livraison dans une même seconde, on les renomme dans cet ordre."""
    nouveaux = os.path.join(maildir, "new")
    dates = []
    for i, m in enumerate(messages()):
        if i == 11:
            # Le second message de l'équipe 11 doit être livré une seconde plus tard au moins.
            time.sleep(1.1)
        with smtplib.SMTP("127.0.0.1", port) as s:
            # as_bytes et non send_message, qui écrit ">From " dans le corps comme pour une mbox.
            s.sendmail("arbitre@exemple.org", ["arbitre@exemple.org"], m.as_bytes())
        fin = time.time() + 10
        while not livrees(nouveaux) and time.time() < fin:
            time.sleep(0.01)
        arrives = livrees(nouveaux)
        if len(arrives) != 1:
            sys.exit("message %d : %d fichier(s) livré(s)" % (i, len(arrives)))
        nom = os.path.join(nouveaux, "%010d.%02d.mta" % (1700000000 + i, i))
        os.rename(os.path.join(nouveaux, arrives[0]), nom)
        # La date de livraison : celle de la ligne Received: ajoutée par le serveur (la première).
        with open(nom, "rb") as f:
            recu = email.message_from_binary_file(f)["Received"]
        texte = recu.rsplit(";", 1)[1].split("(")[0].strip()
        d = email.utils.parsedate_to_datetime(texte).astimezone(timezone.utc)
        dates.append(d.strftime("%Y-%m-%dT%H:%M:%SZ"))
    with open(os.path.join(dossier, "dates_mta.txt"), "w") as f:
        f.write("\n".join(dates) + "\n")


def main():
    dossier = sys.argv[1]
    if len(sys.argv) == 5 and sys.argv[2] == "--smtp":
        soumettre(dossier, int(sys.argv[3]), sys.argv[4])
        return
    mbox = mailbox.mbox(dossier + "/boite.mbox")
    maildir = mailbox.Maildir(dossier + "/Maildir")
    mbox.lock()
    for i, m in enumerate(messages()):
        mbox.add(m)
        md = mailbox.MaildirMessage(m)
        # L'ordre des noms est l'ordre de livraison.
        cle = maildir.add(md)
        ancien = os.path.join(dossier, "Maildir", "new", cle)
        os.rename(ancien, os.path.join(dossier, "Maildir", "new", "%010d.%02d.essai" % (1700000000 + i, i)))
    mbox.flush()
    mbox.unlock()


if __name__ == "__main__":
    main()
