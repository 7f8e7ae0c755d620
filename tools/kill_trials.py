#!/usr/bin/env python3
"""Kill trials: SIGKILL the account server (and the game, headless) at random moments while
they write, start them again on the same files, and count what was lost.

Server trial: one client writes the balance and the farm record in turn, n = 1, 2, ... on one
connection, and counts a write as acknowledged when the server answered "ok". At a random
moment the server is killed. A fresh server on the same database must then pass its integrity
check, and hold for both values the last acknowledged n or the one in flight after it; less is
an acknowledged write lost.

Game trial: the game runs the farm headless and is killed at a random moment; started again on
the same data folder it must run to its end without moving a damaged store aside, and its
store must pass SQLite's integrity check.

Usage: kill_trials.py [--server N] [--game N] [--seed S] BUILD_DIR
Exit status 1 when anything was lost or damaged.
"""
import argparse
import http.client
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse


def integrity_ok(path):
    try:
        db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
        verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
        db.close()
        return verdict == "ok"
    except sqlite3.Error:
        return False


class Server:
    def __init__(self, binary, db, log):
        self.proc = subprocess.Popen(
            [binary, "--port", "0", "--db", db],
            stdout=subprocess.PIPE, stderr=log, stdin=subprocess.DEVNULL, text=True)
        line = self.proc.stdout.readline()
        if not line.startswith("listening on 127.0.0.1:"):
            self.proc.kill()
            self.proc.wait()
            raise RuntimeError("the server did not start: " + line.strip())
        self.port = int(line.rsplit(":", 1)[1])

    def get(self, path, timeout=5):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout)
        try:
            connection.request("GET", path)
            answer = connection.getresponse()
            return answer.status, answer.read().decode()
        finally:
            connection.close()

    def kill(self):
        self.proc.send_signal(signal.SIGKILL)
        self.proc.wait()

    def stop(self):
        self.proc.terminate()
        self.proc.wait()


def server_trial(binary, work, rng, token, db, state):
    """Answers (acknowledged writes, lost writes, integrity failure); `state` holds what the
    database holds for each kind of write, and is brought up to date."""
    log = open(os.path.join(work, "server.log"), "a")
    server = Server(binary, db, log)
    acked = dict(state)
    sent = dict(state)  # the last value of each kind sent, acknowledged or not
    stop = threading.Event()

    def writer():
        connection = http.client.HTTPConnection("127.0.0.1", server.port, timeout=5)
        n = max(sent.values())
        try:
            while not stop.is_set():
                n += 1
                for kind, query in (("money", f"sotien={n}"),
                                    ("data", "data=" + urllib.parse.quote(f'{{"slodat":{n}}}'))):
                    sent[kind] = n
                    connection.request("GET", f"/api/{kind}?id={token}&{query}")
                    answer = connection.getresponse()
                    if answer.read() == b"ok" and answer.status == 200:
                        acked[kind] = n
        except (OSError, http.client.HTTPException):
            pass  # the server was killed
        finally:
            connection.close()

    before = dict(acked)
    thread = threading.Thread(target=writer)
    thread.start()
    time.sleep(rng.uniform(0.02, 0.4))
    server.kill()
    stop.set()
    thread.join()
    damaged = not integrity_ok(db)
    lost = 0
    if not damaged:
        server = Server(binary, db, log)
        _, balance = server.get(f"/api/user?id={token}")
        _, record = server.get(f"/api/data?id={token}")
        server.stop()
        stored_money = int(balance)
        stored_data = int(record.split(":")[1].rstrip("}")) if record != "null" else 0
        # Writes go one at a time: the database holds the last acknowledged value, or the one
        # sent after it whose answer the kill cut off.
        for kind, stored in (("money", stored_money), ("data", stored_data)):
            if stored < acked[kind]:
                lost += acked[kind] - stored
            elif stored not in (acked[kind], sent[kind]):
                lost += 1  # a value that was never the latest one sent: wrong all the same
            state[kind] = stored
    log.close()
    writes = sum(max(0, acked[kind] - before[kind]) for kind in acked)
    return writes, lost, damaged


def server_trials(build, count, rng, work):
    binary = os.path.join(build, "server", "velmora-server")
    db = os.path.join(work, "accounts.sqlite")
    out = subprocess.run([binary, "user", "add", "trial", "trial-pass", "--money", "0",
                          "--db", db], capture_output=True, text=True, check=True)
    token = out.stdout.strip()
    totals = [0, 0, 0]
    state = {"money": 0, "data": 0}
    for i in range(count):
        writes, lost, damaged = server_trial(binary, work, rng, token, db, state)
        totals[0] += writes
        totals[1] += lost
        totals[2] += int(damaged)
        if lost or damaged:
            print(f"server trial {i + 1}: lost {lost}, damaged {damaged}", flush=True)
        if damaged:
            break  # the server refuses a damaged database; later trials would only repeat it
    print(f"server: {count} trials, {totals[0]} acknowledged writes, {totals[1]} lost, "
          f"{totals[2]} integrity failures", flush=True)
    return totals[1] == 0 and totals[2] == 0


def game_trials(build, count, rng, work):
    binary = os.path.join(build, "app", "velmora")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    # Nothing listens on the discard port: the game's account requests fail at once.
    common = ["--headless", "--scene", "GamePlay", "--account-url", "http://127.0.0.1:9"]
    failures = 0
    for i in range(count):
        data = os.path.join(work, f"game{i % 4}")
        if i < 4:
            shutil.rmtree(data, ignore_errors=True)
        with open(os.path.join(work, "game.log"), "a") as log:
            game = subprocess.Popen([binary, *common, "--frames", "100000", "--data-dir", data],
                                    stdout=log, stderr=log, stdin=subprocess.DEVNULL, env=env)
            time.sleep(rng.uniform(0.3, 2.5))
            game.send_signal(signal.SIGKILL)
            game.wait()
        again = subprocess.run([binary, *common, "--frames", "30", "--data-dir", data],
                               capture_output=True, text=True, env=env, timeout=120)
        store = os.path.join(data, "prefs.sqlite")
        bad = (again.returncode != 0 or "moved it aside" in again.stdout + again.stderr
               or not integrity_ok(store))
        if bad:
            failures += 1
            said = (again.stderr.strip().splitlines() or [""])[-1]
            print(f"game trial {i + 1}: exit {again.returncode}, store ok {integrity_ok(store)}: "
                  f"{said}", flush=True)
    print(f"game: {count} trials, {failures} restarts that failed or found the store damaged",
          flush=True)
    return failures == 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build", help="a release build folder, e.g. build/release")
    parser.add_argument("--server", type=int, default=1000, help="server trials")
    parser.add_argument("--game", type=int, default=50, help="game trials")
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    print(f"kill trials, seed {seed}", flush=True)
    rng = random.Random(seed)
    work = tempfile.mkdtemp(prefix="velmora-trials-")
    try:
        ok = server_trials(args.build, args.server, rng, work)
        ok = game_trials(args.build, args.game, rng, work) and ok
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("kill trials: " + ("nothing lost, nothing damaged" if ok else "FAILED"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
