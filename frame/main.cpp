// Process entry of dispatch-board.
int main() { return 0; }
