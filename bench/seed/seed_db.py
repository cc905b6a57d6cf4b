#!/usr/bin/env python3
"""Seeds a sandbox database with a large demo account, for the end-to-end benchmarks.

    bench/seed/seed_db.py --out /tmp/big.sqlite
    build/sandbox/orvotally-sandbox --db /tmp/big.sqlite --port 0

The sandbox itself creates the schema and its demo data: it is started once on the new file
(--db FILE --port 0) until it prints "Listening on", then stopped. This script then adds, for the
demo user, in one transaction:

  --payments N          bill payments over the last three years (default 100,000), card and
                        wallet, each with its own transaction id, amounts in whole cents
  --profile-billers M   billers in the bill profile (default 10,000)
  --calendar-dates N    how many of them have a next due date, i.e. the bills the calendar
                        lists (default: M; the others are "Not Set"). Above M, the profile grows
                        to N billers.
  --due-days DAYS       the days those dates fall on, from tomorrow (default 1,096: three years,
                        inside the days the client's calendar shows, which end on 2030-03-14).
                        The calendar answers one element per day with that day's bills, so its
                        answer has min(N, DAYS) elements holding N bills.
  --category-billers C  one more catalogue category of C billers (default 1,500), every one with
                        a logo, none of them in the profile, so add-biller/ and search-biller/
                        list them all

The profile billers are new catalogue billers shared out over the demo's seven categories; since
they are all in the profile, the catalogue answer lists none of them. Everything is drawn from a
fixed random seed (--seed), so the same options give the same database. Python 3 standard library
only. Prints the account to sign in with and the new category's name and id.
"""
import argparse
import datetime
import itertools
import os
import random
import re
import signal
import sqlite3
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, '..', '..'))
CATEGORY_NAME = 'Regional Services'

# Parts of made-up biller names; a serial number keeps every name different.
NAME_FIRST = ['Alder', 'Bayside', 'Cedar', 'Delta', 'Eastfield', 'Fairview', 'Granite', 'Hillcrest', 'Ironwood',
              'Juniper', 'Kestrel', 'Lakeshore', 'Maple', 'Northwind', 'Oakridge', 'Pinecrest', 'Quarry',
              'Redwood', 'Silverline', 'Tidewater', 'Upland', 'Valley', 'Westbrook', 'Yarrow', 'Zephyr']
NAME_SECOND = ['Electric', 'Water', 'Gas', 'Fiber', 'Wireless', 'Insurance', 'Credit Union', 'Property',
               'Waste', 'Cable', 'Health', 'Auto Loans', 'Mobile', 'Energy', 'Solar', 'Telecom']
NAME_THIRD = ['Co.', 'Services', 'Group', 'Partners', 'Utility', 'Cooperative', 'Inc.', 'LLC', 'District']


def find_sandbox(given):
    if given:
        return given
    for build in ('build-release-sandbox', 'build-sandbox', 'build-release', 'build'):
        path = os.path.join(REPO, build, 'sandbox', 'orvotally-sandbox')
        if os.access(path, os.X_OK):
            return path
    sys.exit('seed_db.py: no orvotally-sandbox found under build*/sandbox/; pass --sandbox PATH')


def let_sandbox_create(sandbox, path):
    """Starts the sandbox on the new file until it listens; returns the demo e-mail and password."""
    process = subprocess.Popen([sandbox, '--db', path, '--port', '0'], stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, text=True)
    # Killed if it has not listened within 30 s, which ends the reading below.
    watchdog = threading.Timer(30, process.kill)
    watchdog.start()
    lines = []
    try:
        for line in process.stdout:
            lines.append(line.strip())
            if lines[0].startswith('Listening on') and lines[-1].startswith('Demo account: '):
                break
    finally:
        watchdog.cancel()
        process.send_signal(signal.SIGTERM)
        try:
            _, err = process.communicate(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            _, err = process.communicate()
    if not lines or not lines[0].startswith('Listening on'):
        sys.exit('seed_db.py: the sandbox did not start on %s: %s' % (path, (err or '').strip() or 'no output'))
    for line in lines:
        found = re.match(r'^Demo account: (\S+) / (\S+)$', line)
        if found:
            return found.group(1), found.group(2)
    sys.exit('seed_db.py: the sandbox did not print its demo account')


def colour(rng):
    # Saturated, mid-dark colours so the white initials of the logo stay readable.
    hue = rng.random()
    r, g, b = [int(255 * c) for c in hsv_to_rgb(hue, 0.65 + rng.random() * 0.25, 0.55 + rng.random() * 0.25)]
    return '#%02X%02X%02X' % (r, g, b)


def hsv_to_rgb(h, s, v):
    i = int(h * 6) % 6
    f = h * 6 - int(h * 6)
    p, q, t = v * (1 - s), v * (1 - f * s), v * (1 - (1 - f) * s)
    return [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][i]


def biller_name(rng, serial):
    return '%s %s %s %05d' % (rng.choice(NAME_FIRST), rng.choice(NAME_SECOND), rng.choice(NAME_THIRD), serial)


def seed(db, args, rng, now):
    cur = db.cursor()
    demo = cur.execute("SELECT id FROM users WHERE email = ?", (args.email,)).fetchone()
    if demo is None:
        sys.exit('seed_db.py: the demo user is not in the database')
    demo = demo[0]
    categories = [row[0] for row in cur.execute('SELECT id FROM categories ORDER BY position, id')]
    next_biller = cur.execute('SELECT COALESCE(MAX(id), 0) + 1 FROM billers').fetchone()[0]
    next_seq = cur.execute('SELECT COALESCE(MAX(added_seq), 0) + 1 FROM user_billers WHERE user_id = ?',
                           (demo,)).fetchone()[0]
    serial = 0

    # Profile billers: new catalogue billers in the demo's categories, the first N with a due date.
    profile_count = max(args.profile_billers, args.calendar_dates)
    due_days = max(1, min(args.due_days, args.calendar_dates))
    tomorrow = now.date() + datetime.timedelta(days=1)
    billers, profile = [], []
    for i in range(profile_count):
        serial += 1
        biller_id = next_biller
        next_biller += 1
        has_logo = rng.random() < 0.8
        name = biller_name(rng, serial)
        billers.append((biller_id, categories[i % len(categories)], name, 1 if has_logo else 0,
                        colour(rng) if has_logo else ''))
        # Biller i takes day i mod DAYS, so that every day has its share of the bills.
        due = (tomorrow + datetime.timedelta(days=i % due_days)).isoformat() if i < args.calendar_dates else None
        profile.append((demo, biller_id, due, rng.choice(['Monthly', 'Monthly', 'Every 3 Months',
                                                                     'Every 6 Months', 'Every 12 Months']),
                        '%s-%06d' % (name[:2].upper(), rng.randrange(1000000)), 1 if rng.random() < 0.3 else 0,
                        1 if rng.random() < 0.5 else 0, next_seq + i))

    # One catalogue category whose billers all have logos and are not in the profile.
    category_id = cur.execute('SELECT COALESCE(MAX(id), 0) + 1 FROM categories').fetchone()[0]
    position = cur.execute('SELECT COALESCE(MAX(position), 0) + 1 FROM categories').fetchone()[0]
    category_billers = []
    for _ in range(args.category_billers):
        serial += 1
        category_billers.append((next_biller, category_id, biller_name(rng, serial), 1, colour(rng)))
        next_biller += 1

    # Payments to the profile's billers (and the demo's own), over the last three years.
    payees = [(b[0], b[2], p[4]) for b, p in zip(billers, profile)]
    payees += list(cur.execute('SELECT b.id, b.name, ub.account FROM user_billers ub JOIN billers b'
                               ' ON b.id = ub.biller_id WHERE ub.user_id = ?', (demo,)))
    # A household pays a few billers often and most rarely: weights fall off along the list.
    weights = list(itertools.accumulate(1.0 / (1 + k) ** 0.8 for k in range(len(payees))))
    first_day = now.date() - datetime.timedelta(days=3 * 365)
    days = (now.date() - first_day).days + 1
    payments = []
    for k in range(args.payments):
        biller_id, name, account = rng.choices(payees, cum_weights=weights)[0]
        # In the day time (7:00 to 23:00), never later than now.
        paid = datetime.datetime.combine(first_day + datetime.timedelta(days=rng.randrange(days)),
                                         datetime.time(7)) + datetime.timedelta(seconds=rng.randrange(16 * 3600))
        paid = min(paid, now)
        cents = max(100, min(100000000, int(round(rng.lognormvariate(8.4, 1.0)))))
        card = rng.random() < 0.7
        txid = ('ch_' if card else 'wal_') + '%024x' % rng.getrandbits(96)
        payments.append((demo, '%s%06d' % (txid[:-6], k), 'card' if card else 'wallet', biller_id, name, account,
                         'Dana', 'Demo', cents, rng.choice(['visa', 'mastercard', 'amex']) if card else None,
                         rng.choice(['4242', '4444', '0005', '5556']) if card else None,
                         paid.strftime('%Y-%m-%dT%H:%M:%S')))

    # In the order they were made, as a live account gathers them: the history then reads the
    # table front to back instead of jumping about it.
    payments.sort(key=lambda row: row[-1])

    cur.execute('BEGIN IMMEDIATE')
    if args.category_billers:
        cur.execute('INSERT INTO categories (id, name, position) VALUES (?, ?, ?)',
                    (category_id, CATEGORY_NAME, position))
    cur.executemany('INSERT INTO billers (id, category_id, name, has_logo, logo_color) VALUES (?, ?, ?, ?, ?)',
                    billers + category_billers)
    cur.executemany('INSERT INTO user_billers (user_id, biller_id, next_due, frequency, account, auto_pay,'
                    ' email_reminder, added_seq) VALUES (?, ?, ?, ?, ?, ?, ?, ?)', profile)
    cur.executemany('INSERT INTO payments (user_id, transaction_id, method, biller_id, biller_name, account,'
                    ' payer_first, payer_last, amount_cents, card_brand, card_last4, paid_at)'
                    ' VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)', payments)
    db.commit()
    return {'category_id': category_id if args.category_billers else None, 'profile': profile_count,
            'days': due_days if args.calendar_dates else 0}


def main():
    parser = argparse.ArgumentParser(description='Seeds a sandbox database with a large demo account.')
    parser.add_argument('--out', required=True, metavar='FILE', help='database file to create')
    parser.add_argument('--sandbox', metavar='PATH', help='orvotally-sandbox executable (default: build*/sandbox/)')
    parser.add_argument('--payments', type=int, default=100000, metavar='N')
    parser.add_argument('--profile-billers', type=int, default=10000, metavar='M')
    parser.add_argument('--calendar-dates', type=int, metavar='N',
                        help='profile billers with a due date (default: M)')
    parser.add_argument('--due-days', type=int, default=1096, metavar='DAYS',
                        help='days from tomorrow that the due dates are spread over')
    parser.add_argument('--category-billers', type=int, default=1500, metavar='C')
    parser.add_argument('--seed', type=int, default=20261216, help='random seed')
    parser.add_argument('--force', action='store_true', help='replace FILE when it exists')
    args = parser.parse_args()
    if args.calendar_dates is None:
        args.calendar_dates = args.profile_billers
    for name in ('payments', 'profile_billers', 'calendar_dates', 'due_days', 'category_billers'):
        if getattr(args, name) < 0:
            parser.error('--%s cannot be negative' % name.replace('_', '-'))

    if os.path.exists(args.out):
        if not args.force:
            sys.exit('seed_db.py: %s exists; pass --force to replace it' % args.out)
        for suffix in ('', '-wal', '-shm', '-journal'):
            if os.path.exists(args.out + suffix):
                os.remove(args.out + suffix)

    started = time.monotonic()
    email, password = let_sandbox_create(find_sandbox(args.sandbox), args.out)
    args.email = email
    rng = random.Random(args.seed)
    now = datetime.datetime.now().replace(microsecond=0)
    db = sqlite3.connect(args.out, isolation_level=None)
    try:
        db.execute('PRAGMA foreign_keys = ON')
        result = seed(db, args, rng, now)
        db.execute('PRAGMA wal_checkpoint(TRUNCATE)')
    finally:
        db.close()

    print('Database: %s (%.1f s)' % (args.out, time.monotonic() - started))
    print('Sign in as: %s / %s' % (email, password))
    print('Added: %d payments, %d profile billers (%d with a due date, on %d days), %d catalogue billers'
          % (args.payments, result['profile'], args.calendar_dates, result['days'], args.category_billers))
    if result['category_id'] is not None:
        print('Category: %s (id %d)' % (CATEGORY_NAME, result['category_id']))


if __name__ == '__main__':
    main()
