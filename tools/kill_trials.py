#!/usr/bin/env python3
"""Kill trials: SIGKILL the account server (and the game, headless) at random moments while
they write, start them again on the same files, and count what was lost.

Server trial: one client writes the balance and the farm record in turn, n = 1, 2, ... on one
connection, and counts a write as acknowledged when the server answered "ok". At a random
moment the server is killed. A fresh server on the same database must then pass its integrity
check, and hold for both values the last acknowledged n or the one in flight after it; less is
an acknowledged write lost.

PostgreSQL trials: the same writer against a server on a throwaway PostgreSQL cluster. In one
run the server is killed and started again, as above; in a separate run the database's
postmaster is killed instead and started again, while the server keeps running: it must answer
503 meanwhile, serve again by itself, and the database must hold every acknowledged write.

Game trial: the game runs the farm headless and is killed at a random moment; started again on
the same data folder it must run to its end without moving a damaged store aside, and its
store must pass SQLite's integrity check.

Account trials (one per two game trials): against a real server, a new player logs in from the menu
and plants six plots; the game is killed at a random moment (or quits and saves), while the
portal tops the account up at a random moment; every other trial the server itself is killed
and started again while the game runs. The game then starts again, logs in and quits. The
server must hold the portal's acknowledged top-up and the game's acknowledged spending (as its
log says "Response: update money ok"), and the six crops once the game's record write was
acknowledged ("Response: ok"): anything less is acknowledged coins or plots lost.

Usage: kill_trials.py [--server N] [--postgres N] [--postmaster N] [--game N] [--seed S] BUILD_DIR
Exit status 1 when anything was lost or damaged.
"""
import argparse
import glob
import http.client
import json
import os
import pwd
import random
import secrets
import shutil
import signal
import socket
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


class Cluster:
    """A throwaway PostgreSQL cluster in a temporary folder on a free loopback port, run as `nobody` when we
    are root (the server refuses root). fsync is off: a killed process cannot lose what the
    machine already has, and these trials kill processes, not the machine."""

    def __init__(self):
        versions = sorted(glob.glob("/usr/lib/postgresql/*/bin/initdb"),
                          key=lambda p: int(p.split("/")[4]))
        if not versions:
            raise RuntimeError("no PostgreSQL server programs (./velmora setup installs them)")
        self.bin = os.path.dirname(versions[-1])
        # A folder of its own: the trials' folder is root's alone.
        self.dir = tempfile.mkdtemp(prefix="velmora-trials-pg-")
        self.password = secrets.token_hex(12)
        password_file = os.path.join(self.dir, "password")
        with open(password_file, "w") as f:
            f.write(self.password + "\n")
        if os.geteuid() == 0:
            nobody = pwd.getpwnam("nobody")
            for path in (self.dir, password_file):
                os.chown(path, nobody.pw_uid, nobody.pw_gid)
        self._run("initdb", "-D", self.data, "--no-sync", "--auth=scram-sha-256",
                  "--username=velmora", "--pwfile=" + password_file, "--encoding=UTF8",
                  "--locale=C")
        os.remove(password_file)
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            self.port = probe.getsockname()[1]
        self.start()

    @property
    def data(self):
        return os.path.join(self.dir, "data")

    @property
    def uri(self):
        return f"postgresql://velmora:{self.password}@127.0.0.1:{self.port}/postgres"

    def _run(self, program, *args, check=True):
        command = [os.path.join(self.bin, program), *args]
        if os.geteuid() == 0:
            command = ["runuser", "-u", "nobody", "--", *command]
        return subprocess.run(command, capture_output=True, text=True, check=check)

    def start(self):
        settings = (f"-p {self.port} -k {self.dir} -c listen_addresses=127.0.0.1 "
                    "-c shared_buffers=16MB -c fsync=off")
        # After a SIGKILL its children take a moment to let go of the shared memory.
        for _ in range(40):
            if self._run("pg_ctl", "-D", self.data, "-l", os.path.join(self.dir, "log"), "-w",
                         "-o", settings, "start", check=False).returncode == 0:
                return
            time.sleep(0.25)
        raise RuntimeError("PostgreSQL did not start again")

    def kill_postmaster(self):
        with open(os.path.join(self.data, "postmaster.pid")) as f:
            os.kill(int(f.readline()), signal.SIGKILL)

    def remove(self):
        self._run("pg_ctl", "-D", self.data, "-m", "immediate", "-w", "stop", check=False)
        shutil.rmtree(self.dir, ignore_errors=True)


class Server:
    def __init__(self, binary, db, log, port=0):
        self.proc = subprocess.Popen(
            [binary, "--port", str(port), "--db", db],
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


class Writer:
    """Writes the balance and the record in turn, n = 1, 2, ... one at a time, and remembers the
    last value of each kind acknowledged and sent. `unavailable` counts 503 answers."""

    def __init__(self, port, token, state):
        self.port, self.token = port, token
        self.acked = dict(state)
        self.sent = dict(state)  # the last value of each kind sent, acknowledged or not
        self.unavailable = 0
        self.stop = threading.Event()
        self.thread = threading.Thread(target=self._run)
        self.thread.start()

    def _run(self):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=5)
        n = max(self.sent.values())
        try:
            while not self.stop.is_set():
                n += 1
                for kind, query in (("money", f"sotien={n}"),
                                    ("data", "data=" + urllib.parse.quote(f'{{"slodat":{n}}}'))):
                    self.sent[kind] = n
                    connection.request("GET", f"/api/{kind}?id={self.token}&{query}")
                    answer = connection.getresponse()
                    body = answer.read()
                    if body == b"ok" and answer.status == 200:
                        self.acked[kind] = n
                    elif answer.status == 503:
                        self.unavailable += 1
                        time.sleep(0.01)
        except (OSError, http.client.HTTPException):
            pass  # the server was killed
        finally:
            connection.close()

    def finish(self):
        self.stop.set()
        self.thread.join()


def stored_values(server, token):
    _, balance = server.get(f"/api/user?id={token}")
    _, record = server.get(f"/api/data?id={token}")
    return {"money": int(balance),
            "data": int(record.split(":")[1].rstrip("}")) if record != "null" else 0}


def count_lost(writer, stored, state):
    """Writes go one at a time: the database holds the last acknowledged value, or the one sent
    after it whose answer the kill cut off. Anything else is a lost write."""
    lost = 0
    for kind in ("money", "data"):
        if stored[kind] < writer.acked[kind]:
            lost += writer.acked[kind] - stored[kind]
        elif stored[kind] not in (writer.acked[kind], writer.sent[kind]):
            lost += 1  # a value that was never the latest one sent: wrong all the same
        state[kind] = stored[kind]
    return lost


def server_trial(binary, work, rng, token, db, state, integrity=True):
    """Answers (acknowledged writes, lost writes, integrity failure); `state` holds what the
    database holds for each kind of write, and is brought up to date."""
    log = open(os.path.join(work, "server.log"), "a")
    server = Server(binary, db, log)
    before = dict(state)
    writer = Writer(server.port, token, state)
    time.sleep(rng.uniform(0.02, 0.4))
    server.kill()
    writer.finish()
    damaged = integrity and not integrity_ok(db)
    lost = 0
    if not damaged:
        server = Server(binary, db, log)
        lost = count_lost(writer, stored_values(server, token), state)
        server.stop()
    log.close()
    writes = sum(max(0, writer.acked[kind] - before[kind]) for kind in writer.acked)
    return writes, lost, damaged


def postmaster_trial(server, cluster, rng, token, state):
    """Kills the database under a running server and starts it again. Answers (acknowledged
    writes, lost writes, 503 answers, whether the server served again by itself)."""
    before = dict(state)
    writer = Writer(server.port, token, state)
    time.sleep(rng.uniform(0.02, 0.4))
    cluster.kill_postmaster()
    time.sleep(rng.uniform(0.0, 0.3))
    cluster.start()
    # The server is not touched: it must find the database again on its own.
    served = False
    for _ in range(200):
        try:
            status, _ = server.get(f"/api/user?id={token}")
            if status == 200:
                served = True
                break
        except (OSError, http.client.HTTPException):
            pass
        time.sleep(0.05)
    writer.finish()
    lost = count_lost(writer, stored_values(server, token), state) if served else 0
    writes = sum(max(0, writer.acked[kind] - before[kind]) for kind in writer.acked)
    return writes, lost, writer.unavailable, served


def postgres_trials(build, instance_kills, postmaster_kills, rng, work):
    if instance_kills == 0 and postmaster_kills == 0:
        return True
    binary = os.path.join(build, "server", "velmora-server")
    cluster = Cluster()
    ok = True
    try:
        out = subprocess.run([binary, "user", "add", "trial", "trial-pass", "--money", "0",
                              "--db", cluster.uri], capture_output=True, text=True, check=True)
        token = out.stdout.strip()
        state = {"money": 0, "data": 0}
        totals = [0, 0]
        for i in range(instance_kills):
            writes, lost, _ = server_trial(binary, work, rng, token, cluster.uri, state,
                                           integrity=False)
            totals[0] += writes
            totals[1] += lost
            if lost:
                print(f"postgres instance trial {i + 1}: lost {lost}", flush=True)
        if instance_kills:
            print(f"postgres, instance killed: {instance_kills} trials, {totals[0]} acknowledged "
                  f"writes, {totals[1]} lost", flush=True)
        ok = totals[1] == 0
        with open(os.path.join(work, "server.log"), "a") as log:
            server = Server(binary, cluster.uri, log)
            totals = [0, 0, 0, 0]
            for i in range(postmaster_kills):
                writes, lost, unavailable, served = postmaster_trial(server, cluster, rng, token,
                                                                     state)
                totals[0] += writes
                totals[1] += lost
                totals[2] += unavailable
                totals[3] += int(not served)
                if lost or not served:
                    print(f"postgres postmaster trial {i + 1}: lost {lost}, served again "
                          f"{served}", flush=True)
            server.stop()
        if postmaster_kills:
            print(f"postgres, postmaster killed: {postmaster_kills} trials, {totals[0]} "
                  f"acknowledged writes, {totals[1]} lost, {totals[2]} answered 503, "
                  f"{totals[3]} times the server did not serve again", flush=True)
        ok = ok and totals[1] == 0 and totals[3] == 0
    finally:
        cluster.remove()
    return ok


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


# The login from the main menu and the planting of six wheat plots, shared with the end-to-end
# test; the login's {user} and {password} are filled in per account.
SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e", "scripts")


def read_script(name):
    with open(os.path.join(SCRIPTS, name), encoding="utf-8") as f:
        return f.read()


LOGIN_SCRIPT = read_script("login.script")
PLANT_SCRIPT = read_script("plant.script")
START_COINS = 1000
PLANTING_COST = 30  # six wheat plots at 5 coins


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Account:
    """A player's account on the trial server, reached the way the portal is: each look logs in
    first, since a login replaces the session value the last one answered."""

    def __init__(self, server, name, password):
        self.server, self.name, self.password = server, name, password

    def session(self):
        query = urllib.parse.urlencode({"username": self.name, "pass": self.password})
        status, token = self.server.get(f"/api/user?{query}")
        return token if status == 200 and token != "-1" else None

    def balance(self):
        token = self.session()
        return int(self.server.get(f"/api/user?id={token}")[1]) if token else None

    def crops(self):
        token = self.session()
        status, record = self.server.get(f"/api/data?id={token}") if token else (0, "")
        if status != 200 or record == "null":
            return 0, 0
        farm = json.loads(record)
        return len(farm.get("cayOdatList") or []), farm.get("slodat", 0)

    def top_up(self, amount):
        """True when the portal acknowledged it."""
        token = self.session()
        if not token:
            return False
        connection = http.client.HTTPConnection("127.0.0.1", self.server.port, timeout=5)
        try:
            connection.request("POST", f"/Default.aspx?tabid=757&UserID={token}",
                               f"amount={amount}",
                               {"Content-Type": "application/x-www-form-urlencoded"})
            answer = connection.getresponse()
            answer.read()
            return answer.status == 200
        except OSError:
            return False
        finally:
            connection.close()


def run_game(binary, env, data, script_text, frames, log_path, kill_after=None):
    """Runs the game headless on `script_text`; kills it after `kill_after` seconds when given.
    Answers what it logged."""
    script = os.path.join(data, "input.script")
    os.makedirs(data, exist_ok=True)
    with open(script, "w") as out:
        out.write(script_text)
    with open(log_path, "w") as log:
        game = subprocess.Popen([binary, "--headless", "--frames", str(frames), "--data-dir", data,
                                 "--account-url", env["VELMORA_ACCOUNT_URL"], "--script", script],
                                stdout=log, stderr=log, stdin=subprocess.DEVNULL, env=env)
        try:
            game.wait(timeout=kill_after if kill_after is not None else 180)
        except subprocess.TimeoutExpired:
            game.send_signal(signal.SIGKILL)
            game.wait()
    with open(log_path) as log:
        return log.read()


def coins_off(balance, allowed):
    """How far the server's balance is from every balance the acknowledged changes allow."""
    if balance in allowed:
        return 0
    if balance is None:
        return max(allowed)
    return min(abs(balance - a) for a in allowed)


def start_server(binary, db, log, port):
    """A server on a port a killed one held a moment ago; the port may take a moment to free."""
    for _ in range(50):
        try:
            return Server(binary, db, log, port)
        except RuntimeError:
            time.sleep(0.1)
    return Server(binary, db, log, port)


def account_trial(i, build, rng, work, server_box, env, pace):
    """`pace`: seconds a whole first run took on this machine (None: this trial measures it by
    letting its first run end). Kill and top-up fall within that time, so they land in the
    session, not after it."""
    binary = os.path.join(build, "app", "velmora")
    server = server_box[0]
    name, password = f"farmer{i}", f"farmer-pass-{i}"
    subprocess.run([os.path.join(build, "server", "velmora-server"), "user", "add", name, password,
                    "--money", str(START_COINS), "--db", server_box[1]],
                   capture_output=True, text=True, check=True)
    account = Account(server, name, password)
    data = os.path.join(work, f"account{i}")
    login = LOGIN_SCRIPT.replace("{user}", name).replace("{password}", password)

    portal = {"amount": rng.randint(1, 500), "acked": False}
    delay = rng.uniform(0, pace or 3)

    def top_up():
        time.sleep(delay)
        portal["acked"] = Account(server_box[0], name, password).top_up(portal["amount"])

    portal_thread = threading.Thread(target=top_up)
    portal_thread.start()
    started = time.monotonic()
    first = run_game(binary, env, data, login + PLANT_SCRIPT, 1020,
                     os.path.join(work, f"account{i}-first.log"),
                     kill_after=rng.uniform(0.3, 1.3 * pace) if pace else None)
    took = time.monotonic() - started
    portal_thread.join()

    restart = None
    if i % 2 == 1:  # the server goes down and comes back while the game plays
        def bounce(pause=rng.uniform(0, pace or 3), down=rng.uniform(0.2, 1)):
            time.sleep(pause)
            server_box[0].kill()
            time.sleep(down)
            server_box[0] = start_server(server_box[2], server_box[1], server_box[3], server_box[4])
        restart = threading.Thread(target=bounce)
        restart.start()
    run_game(binary, env, data, login, 600, os.path.join(work, f"account{i}-second.log"))
    if restart:
        restart.join()
    account.server = server_box[0]

    spent_acked = "Response: update money ok" in first
    record_acked = "Response: ok\n" in first
    added = portal["amount"] if portal["acked"] else 0
    allowed = {START_COINS - PLANTING_COST + added}
    if not spent_acked:
        allowed.add(START_COINS + added)
    balance = account.balance()
    crops, plots = account.crops()
    lost_coins = coins_off(balance, allowed)
    lost_plots = 6 - crops if record_acked and crops < 6 else 0
    if lost_coins or lost_plots:
        print(f"account trial {i + 1}: balance {balance}, allowed {sorted(allowed)}, crops {crops} "
              f"of plots {plots} (record acknowledged {record_acked}), portal {portal}",
              flush=True)
    acked = (PLANTING_COST if spent_acked else 0) + added
    return (acked, (6 if record_acked else 0), lost_coins, lost_plots), pace or took


def account_trials(build, count, rng, work):
    server_binary = os.path.join(build, "server", "velmora-server")
    db = os.path.join(work, "game-accounts.sqlite")
    log = open(os.path.join(work, "game-server.log"), "a")
    port = free_port()
    server_box = [Server(server_binary, db, log, port), db, server_binary, log, port]
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy",
               VELMORA_ACCOUNT_URL=f"http://127.0.0.1:{port}")
    totals = [0, 0, 0, 0]
    pace = None
    try:
        for i in range(count):
            counts, pace = account_trial(i, build, rng, work, server_box, env, pace)
            for k, v in enumerate(counts):
                totals[k] += v
    finally:
        server_box[0].stop()
        log.close()
    print(f"game and account: {count} trials, {totals[0]} acknowledged coins changed, "
          f"{totals[1]} acknowledged crops, {totals[2]} coins lost, {totals[3]} crops lost",
          flush=True)
    return totals[2] == 0 and totals[3] == 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build", help="a release build folder, e.g. build/release")
    parser.add_argument("--server", type=int, default=1000, help="server trials")
    parser.add_argument("--postgres", type=int, default=200,
                        help="server trials on PostgreSQL, killing the server")
    parser.add_argument("--postmaster", type=int, default=20,
                        help="server trials on PostgreSQL, killing the database")
    parser.add_argument("--game", type=int, default=50, help="game trials")
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    print(f"kill trials, seed {seed}", flush=True)
    rng = random.Random(seed)
    work = tempfile.mkdtemp(prefix="velmora-trials-")
    try:
        ok = server_trials(args.build, args.server, rng, work)
        ok = postgres_trials(args.build, args.postgres, args.postmaster, rng, work) and ok
        ok = game_trials(args.build, args.game, rng, work) and ok
        # Each takes two game runs of some seconds: half as many as game trials, at least one.
        ok = account_trials(args.build, max(1, (args.game + 1) // 2), rng, work) and ok
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("kill trials: " + ("nothing lost, nothing damaged" if ok else "FAILED"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
