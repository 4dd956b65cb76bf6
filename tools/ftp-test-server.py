#!/usr/bin/python3
"""Loopback FTP server for the tests of the version check (pyftpdlib).

Serves --root to one account on 127.0.0.1, prints the port it listens on as the first
line of its output and runs until killed. --log receives one line per command the
client sends (the password hidden), so a test can see passive or active mode and the
transfer type on the server side.

Hostile behaviours, each for the tests that a bad server must not hang or flood (the
options naming a file may be given more than once):
  --cut NAME       sends only the first half of that file, as a link that drops in the
                   middle of a download;
  --trickle NAME   sends that file one byte every half second;
  --endless NAME   sends that file and then filler lines for ever;
  --no-greeting    accepts connections and never says a word (no FTP at all).
--tls CERT offers "AUTH TLS" (control and data) with a self-signed certificate for
127.0.0.1, written to CERT (PEM) so that a test can trust it; plain FTP stays allowed.
"""
import argparse
import logging
import os
import socket
import time

volby = argparse.ArgumentParser()
volby.add_argument("--root", required=True)
volby.add_argument("--user", default="vortek")
volby.add_argument("--password", required=True)
volby.add_argument("--log")
volby.add_argument("--cut", action="append", default=[])
volby.add_argument("--trickle", action="append", default=[])
volby.add_argument("--endless", action="append", default=[])
volby.add_argument("--no-greeting", action="store_true")
volby.add_argument("--tls")
a = volby.parse_args()
logging.basicConfig(level=logging.DEBUG if os.environ.get("FTP_LADENI") else logging.WARNING)

if a.no_greeting:
    # Connections are accepted by the listening socket's backlog and then left alone.
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    s.listen(16)
    print(s.getsockname()[1], flush=True)
    drzene = []
    while True:
        k, _ = s.accept()
        drzene.append(k)

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

Zaklad = FTPHandler
if a.tls:
    from OpenSSL import crypto
    from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

    klic = crypto.PKey()
    klic.generate_key(crypto.TYPE_RSA, 2048)
    cert = crypto.X509()
    cert.get_subject().CN = "127.0.0.1"
    cert.set_serial_number(int.from_bytes(os.urandom(8), "big"))
    cert.gmtime_adj_notBefore(-3600)
    cert.gmtime_adj_notAfter(24 * 3600)
    cert.set_issuer(cert.get_subject())
    cert.set_pubkey(klic)
    cert.add_extensions([
        crypto.X509Extension(b"subjectAltName", False, b"IP:127.0.0.1"),
        crypto.X509Extension(b"basicConstraints", True, b"CA:TRUE"),
    ])
    cert.sign(klic, "sha256")
    with open(a.tls, "wb") as f:
        f.write(crypto.dump_certificate(crypto.FILETYPE_PEM, cert))
    with open(a.tls + ".key", "wb") as f:
        f.write(crypto.dump_privatekey(crypto.FILETYPE_PEM, klic))
    Zaklad = TLS_FTPHandler
    Zaklad.certfile = a.tls
    Zaklad.keyfile = a.tls + ".key"
    Zaklad.tls_control_required = False
    Zaklad.tls_data_required = False

    class DataTls(TLS_DTPHandler):
        # pyftpdlib closes a data connection that has something to read before the
        # transfer command; a client that starts the TLS handshake at once (libcurl does)
        # would lose it. While the handshake runs, the connection stays.
        def readable(self):
            if self._ssl_accepting:
                return True
            return super().readable()

    Zaklad.dtp_handler = DataTls


class Kapkou:
    """A producer that hands out one byte per call, half a second apart."""

    def __init__(self, data):
        self.data = data
        self.i = 0

    def more(self):
        if self.i >= len(self.data):
            return b""
        if self.i:
            time.sleep(0.5)
        self.i += 1
        return self.data[self.i - 1:self.i]


class BezKonce:
    """A producer that hands out the file and then filler for ever."""

    def __init__(self, data):
        self.data = data

    def more(self):
        d, self.data = self.data, b""
        return d or b"\tvyplnova radka bez konce souboru\r\n" * 2048


class Obsluha(Zaklad):
    def pre_process_command(self, line, cmd, arg):
        if a.log:
            with open(a.log, "a", encoding="utf-8") as f:
                f.write(("PASS ***" if cmd == "PASS" else line) + "\n")
        super().pre_process_command(line, cmd, arg)

    def ftp_SIZE(self, path):
        # A server that streams has no size to announce.
        if os.path.basename(path) in a.trickle + a.endless:
            self.respond("502 SIZE not available for this file.")
            return
        return super().ftp_SIZE(path)

    def ftp_RETR(self, file):
        jmeno = os.path.basename(file)
        if jmeno in a.cut + a.trickle + a.endless:
            with open(file, "rb") as f:
                data = f.read()
            if jmeno in a.cut:
                self.push_dtp_data(data[: len(data) // 2], isproducer=False, cmd="RETR")
            elif jmeno in a.trickle:
                self.push_dtp_data(Kapkou(data), isproducer=True, cmd="RETR")
            else:
                self.push_dtp_data(BezKonce(data), isproducer=True, cmd="RETR")
            return file
        return super().ftp_RETR(file)


autorizace = DummyAuthorizer()
autorizace.add_user(a.user, a.password, a.root, perm="elr")
Obsluha.authorizer = autorizace
server = FTPServer(("127.0.0.1", 0), Obsluha)
print(server.socket.getsockname()[1], flush=True)
server.serve_forever()
