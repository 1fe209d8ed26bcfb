#!/usr/bin/env python3
# Écrit le championnat d'essai du tableau de la journée (Windows-1252, CR LF) à partir des
# fichiers de tests/donnees/verif : un état de ligne par équipe.
import os

ici = os.path.dirname(os.path.abspath(__file__))
verif = os.path.join(ici, '..', 'verif')


def lire(nom):
    with open(os.path.join(verif, nom), 'rb') as f:
        return f.read()


def ecrire(nom, octets):
    chemin = os.path.join(ici, nom)
    os.makedirs(os.path.dirname(chemin), exist_ok=True)
    with open(chemin, 'wb') as f:
        f.write(octets)


def lignes(*l):
    return ''.join(x + '\r\n' for x in l).encode('cp1252')


def equipe(numero, nom=b'Les Canaris'):
    return lire('equipe07.bsn').replace(b'Numero_Equipe=7\r\n', b'Numero_Equipe=' + numero + b'\r\n') \
        .replace(b'Nom_Equipe=Les Canaris', b'Nom_Equipe=' + nom)


ecrire('krt.ini', lignes(
    '[CHAMP]', 'D1', '[REP]', 'remplacé par le test', '[JOURNEE]', 'J,12,equipes,./,11,', '[FIN]',
    '[MAIL]',
    '00,"Arbitre",arbitre@exemple.org,',
    '01,"Les Canaris",canaris@exemple.org,',
    '02,"Olympique Vétérans",veterans@exemple.org,',
    '03,"Sans Ordres",sans@exemple.org,',
    '',
    '04,"Sans Equipe",sansequipe@exemple.org,',
    '05,"Deux Equipes",deux@exemple.org,',
    '06,"Ordres Abimes",abimes@exemple.org,',
    '07,"Equipe Abimee",abimee@exemple.org,',
    '08,"Doublon",doublon@exemple.org,',
    '09,"Deux Ordres",deuxordres@exemple.org,',
    '[FIN MAIL]', '[ORDRES]', 'ATTACHE CORPS', '[FATIGUE]', '10,9,8,7,6,5,4,'))

ecrire('1D1J12.ord', lire('correct.ord'))
ecrire('02D1J12.ord', lire('erreurs.ord'))          # nom du découpage du courrier seul
ecrire('4D1J12.ord', lire('correct.ord'))
ecrire('5D1J12.ord', lire('correct.ord'))
ecrire('6D1J12.ord', lire('correct.ord').replace(b'joueur=Moreau,DF,5', b'joueur=Moreau,DF,cinq'))
ecrire('7D1J12.ord', lire('correct.ord'))
ecrire('8D1J12.ord', lire('doublon.ord'))
ecrire('9D1J12.ord', lire('erreurs.ord'))           # les deux noms : le plus récent décide
ecrire('09D1J12.ord', lire('correct.ord'))

ecrire('equipes/canaris.bsn', equipe(b'1'))
ecrire('equipes/veterans.bsn', equipe(b'02', 'Olympique Vétérans'.encode('cp1252')))
ecrire('equipes/sansordres.bsn', equipe(b'3'))
ecrire('equipes/deux_a.bsn', equipe(b'5'))
ecrire('equipes/DEUX_B.BSN', equipe(b'5'))          # extension en capitales : comptée aussi
ecrire('equipes/abimee.bsn', equipe(b'7').split(b'[CLUB]')[0])
ecrire('equipes/doublon.bsn', equipe(b'8'))
ecrire('equipes/deuxordres.bsn', equipe(b'9'))
ecrire('equipes/notes.txt', lignes('Numero_Equipe=4'))  # pas un fichier équipe
