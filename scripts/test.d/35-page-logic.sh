# The game page's logic that needs no browser (tests/page_logic): its
# scripts run in Node's test runner, with storage and clock handed in.
command -v node >/dev/null || need_packages nodejs
node --test tests/page_logic/
